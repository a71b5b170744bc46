/*
 * Reads font replacements from one section of a text file into a linked list and looks names up in
 * it. New nodes go to the head and the lookup stops at the first match, so a later line overrides
 * an earlier one. The caller gives the list back to MRRESETALIASFNAME.
 */
#include "filterkit/objects.h"
#include "platform/files.h"
#include "platform/text.h"

using namespace glancer;

namespace {

void push(AliasNameList*& head, std::string_view alias, std::string_view replacement)
{
    // All three allocations are made before the head changes, so a failure leaves the list intact.
    auto node = allocate<AliasNameList>();
    auto aliasCopy = makeString(alias);
    auto replacementCopy = makeString(replacement);
    *node = {head, aliasCopy.release(), replacementCopy.release()};
    head = node.release();
}

} // namespace

AliasNameList* MRSETALIASFNAME(const char* path, const char* sectionPrefix)
{
    AliasNameList* head = nullptr;
    // `head` lives outside the guarded body, so entries read before a failure are still returned.
    guarded(false, [&] {
        const std::string text = readFile(path).value_or("");
        const std::string heading = "[" + std::string(sectionPrefix) + "ALIASFONTNAMES]";
        bool inSection = false;
        for (const std::string_view line : lines(text)) {
            const size_t equals = line.find('=');
            if (!inSection)
                inSection = line.starts_with(heading);
            else if (line.starts_with('['))
                break;
            else if (!line.starts_with(';') && equals != line.npos)
                push(head, line.substr(0, equals), split(line.substr(equals + 1), '\r').front());
        }
        return true;
    });
    return head;
}

const char* MRGETALIASFNAME(const AliasNameList* list, const char* name)
{
    for (; list; list = list->next) {
        if (std::string_view(list->alias) == name)
            return list->replacement;
    }
    return nullptr;
}

int16_t MRRESETALIASFNAME(AliasNameList* list)
{
    while (list) {
        std::free(list->alias);
        std::free(list->replacement);
        // exchange reads `next` before free releases the node.
        std::free(std::exchange(list, list->next));
    }
    return 1;
}
