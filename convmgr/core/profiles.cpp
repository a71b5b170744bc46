#include "convmgr/core/profiles.h"

#include "platform/text.h"

namespace glancer::convmgr {

namespace {

constexpr std::string_view bridgeId = "vv";

std::optional<ConverterProfileEntry> parseEntry(std::string_view text)
{
    enum Field { Name, Id, Id2, Number, Reserved, Source, Target };
    constexpr size_t numberDigits = 4;
    const auto fields = split(text, ',');
    if (fields.size() <= Target || (fields.size() == Target + 1 && fields[Target].empty()))
        return std::nullopt;
    ConverterProfileEntry entry{
        .isSource = trimmed(fields[Source]) == "1",
        .isTarget = trimmed(fields[Target]) == "1",
        .number = int16_t(leadingNumber(trimmed(fields[Number]).substr(0, numberDigits)).value_or(0))};
    copyText(entry.name, trimmed(fields[Name]));
    copyText(entry.id, trimmed(fields[Id]));
    copyText(entry.id2, trimmed(fields[Id2]));
    return entry;
}

struct Section {
    std::vector<ConverterProfileEntry> entries;
    bool endsMalformed = false;
};

Section readSection(const Services& services, const std::string& name)
{
    Section section;
    const std::string keys = services.setting(name, "All_IDs");
    for (const std::string_view key : split(keys, ',')) {
        const std::string text = trimmed(key).empty() ? "" : services.setting(name, std::string(trimmed(key)));
        if (text.empty())
            continue;
        const auto entry = parseEntry(text);
        if ((section.endsMalformed = !entry))
            break;
        section.entries.push_back(*entry);
    }
    return section;
}

} // namespace

DocumentClass plannedClass(DocumentClass documentClass)
{
    return documentClass == DocumentClass::Fax ? DocumentClass::RasterImage : documentClass;
}

const char* profileSection(DocumentClass documentClass)
{
    constexpr const char* sections[] = {"WPCnv", "SSCnv", "DBCnv", "IMGCnv", "GFXCnv", "PGCnv"};
    const auto index = size_t(plannedClass(documentClass)) - size_t(DocumentClass::WordProcessing);
    return sections[index < std::size(sections) ? index : 0];
}

bool serves(const ConverterProfileEntry& entry, Side side)
{
    return side == Side::Source ? entry.isSource : entry.isTarget;
}

ConverterSearch findConverter(const Services& services, std::string_view id, std::string_view section)
{
    using enum DocumentClass;
    const std::string_view names[] = {section.empty() ? profileSection(WordProcessing) : section,
                                      profileSection(RasterImage), profileSection(VectorGraphic)};
    ConverterSearch search;
    for (const std::string_view name : names) {
        search.section = name;
        const Section read = readSection(services, search.section);
        for (const ConverterProfileEntry& entry : read.entries) {
            search.entry = entry;
            search.found = equalsIgnoringCase(entry.id, id) || equalsIgnoringCase(entry.id2, id);
            if (search.found)
                return search;
        }
        if (read.endsMalformed)
            break;
    }
    return search;
}

std::vector<ConverterListEntry> listConverters(const Services& services, DocumentClass documentClass, Side side)
{
    std::vector<ConverterListEntry> list;
    for (const ConverterProfileEntry& entry : readSection(services, profileSection(documentClass)).entries) {
        if (entry.id == bridgeId || !serves(entry, side))
            continue;
        ConverterListEntry& row = list.emplace_back();
        copyText(row.name, entry.name);
        copyText(row.id, entry.id2);
    }
    return list;
}

} // namespace glancer::convmgr
