#pragma once

// For the tests of what a conversion leaves in the working folder while it runs.

#include "include/mrifcnvt.h"
#include "platform/messages.h"
#include "tests/support/support.h"

namespace glancer::test {

/// What the folder holds whenever a conversion reports its progress.
struct FolderWatch : Receiver {
    intptr_t receive(const Message& message) override
    {
        if (message.id == registerMessage(mrifcnvt::statusMessage))
            listings.push_back(filesIn("."));
        return 0;
    }

    std::vector<std::vector<std::string>> listings;
    Mailbox mailbox{"watch", *this};
};

} // namespace glancer::test
