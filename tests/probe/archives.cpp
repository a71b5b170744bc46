/*
 * Lists the members of an archive or saves one of them to a given path, after detecting the format
 * from the file itself.
 */
#include "codec/errors.h"
#include "display/archive/archive.h"
#include "platform/text.h"
#include "tests/probe/probe.h"

namespace glancer::probe {

void list(Arguments arguments)
{
    const display::Archive archive({arguments[0], detectFile(arguments[0])});
    for (const display::ArchiveMember& member : archive.members())
        printLine({std::to_string(member.size), member.shownName()});
}

void extract(Arguments arguments)
{
    const display::Archive archive({arguments[0], detectFile(arguments[0])});
    // Members count from 0. Text without a number becomes -1, which the check below refuses.
    const int64_t index = leadingNumber(arguments[1]).value_or(-1);
    require(index >= 0 && index < std::ssize(archive.members()), "there is no such member");
    archive.save(index, arguments[2]);
}

} // namespace glancer::probe
