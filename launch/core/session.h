#pragma once

#include "include/qblm.h"
#include "include/qbres_launching.h"
#include "platform/module.h"

#include <fmt/printf.h>
#include <functional>

namespace glancer::launch {

using namespace qbres::launching;

class LaunchContext;

enum class Tone { Plain, Warning, Error };

/// One call of the launch manager: the person whom it talks to, and the libraries that it calls on their behalf. Texts
/// are named by their ids in QBRES.
class Session {
public:
    virtual ~Session() = default;

    virtual WindowHandle owner() const = 0;
    virtual std::string text(int id) const = 0;
    virtual bool ask(int question) const = 0;
    /// The launch dialog. False when it is cancelled; otherwise the context's first row is the choice.
    virtual bool chooseAction(LaunchContext& context) const = 0;
    virtual bool underWaitCursor(const std::function<bool()>& work) const = 0;

    template <typename... Arguments>
    void tell(Tone tone, int id, const Arguments&... arguments) const
    {
        show(tone, fmt::sprintf(text(id), arguments...));
    }

    /// Null, and the person is told, when the library or its entry is missing.
    template <typename Function>
    Function* entry(const char* library, int ordinal) const
    {
        return reinterpret_cast<Function*>(findEntry(library, ordinal));
    }

    /// A file that the detector does not recognise has a record too.
    std::optional<DetectionRecord> detect(const Path& file) const;
    /// Fills in the owner and the profile function.
    ConvertStatus convert(ConvertRequest request) const;
    /// The converters that write documents of the class.
    std::vector<ConverterListEntry> targetConverters(DocumentClass documentClass) const;

protected:
    virtual void show(Tone tone, const std::string& message) const = 0;

private:
    void* findEntry(const char* library, int ordinal) const;
};

} // namespace glancer::launch
