#include "display/sheet/contents.h"

#include "display/sheet/script.h"
#include "display/sheet/sheet.h"
#include "include/sheet_reader.h"
#include "platform/text.h"
#include "readers/excel/records.h"
#include "readers/excel/workbook_stream.h"
#include "readers/lotus/records.h"

#include <optional>

namespace glancer::display::sheet {

namespace {

using namespace excel;

constexpr size_t mostSheets = 1024;

std::optional<int> codePageIn(const BiffRecord& record)
{
    return isExactly(record, Id::CodePage) && record.size() >= 2 ? std::optional<int>(record.u16(0)) : std::nullopt;
}

/// What the globals of a workbook say of the texts of all its sheets.
struct Globals {
    std::optional<int> codePage;
    /// The workbook's first font, whose letters the names of its sheets are taken to be in.
    std::optional<SheetFont> nameFont;

    /// Only BIFF5 has a font's character set, and its FONT record alone has this number in the globals.
    void read(const BiffRecord& record)
    {
        constexpr int characterSetAt = 12;
        codePage = codePage ? codePage : codePageIn(record);
        if (!nameFont && isExactly(record, Id::Font) && record.size() > characterSetAt)
            nameFont = SheetFont{.present = 1, .characterSet = record.u8(characterSetAt)};
    }
};

/// Walks to the end of the substream whose first record has just been read.
void survey(BiffReader& records, Version version, SheetEntry& entry)
{
    const uint16_t beginType = uint16_t(version) << 8 | uint16_t(Id::BeginOfFile);
    int depth = 1; // an embedded chart is a substream inside
    while (const BiffRecord* record = records.next()) {
        require(!isExactly(*record, Id::Password), "the workbook is protected by a password");
        entry.hasContent = entry.hasContent || isContent(*record);
        if (const auto codePage = depth == 1 ? codePageIn(*record) : std::nullopt)
            entry.codePage = codePage;
        depth += (record->type == beginType) - isExactly(*record, Id::EndOfFile);
        if ((entry.isWhole = depth == 0))
            return;
    }
}

/// The names and places of a workbook's sheets: BIFF5 lists them first, BIFF4 puts a header before each.
std::vector<SheetEntry> listSheets(BiffReader& records, Beginning file, Globals& globals)
{
    enum SheetType { Worksheet, MacroSheet };
    std::vector<SheetEntry> sheets;
    for (const BiffRecord* record; (record = records.next()) && !isExactly(*record, Id::EndOfFile);) {
        require(!isExactly(*record, Id::Password), "the workbook is protected by a password");
        require(sheets.size() <= mostSheets, "the workbook has too many sheets");
        globals.read(*record);
        if (file.version == Version::Biff5 && isExactly(*record, Id::BoundSheet) && record->u8(5) <= MacroSheet) {
            sheets.push_back({std::string(record->text(7, record->u8(6))), narrow<int32_t>(record->u32(0))});
        } else if (file.version != Version::Biff5 && isExactly(*record, Id::BundleHeader)) {
            sheets.push_back({std::string(record->text(5, record->u8(4))), narrow<int32_t>(records.position())});
            records.seek(std::min(records.position() + record->u32(0), records.size()));
        }
    }
    return sheets;
}

/// Nothing when the sheet is lost.
std::optional<Beginning> beginningAt(BiffReader& records, int32_t offset)
{
    return guarded<std::optional<Beginning>>(std::nullopt, [&] {
        records.seek(offset);
        return Beginning::of(records.next());
    });
}

} // namespace

std::vector<SheetEntry> excelSheets(IoObject& file)
{
    WorkbookStream stream(file);
    BiffReader& records = stream.records();
    const Beginning first = Beginning::ofFile(records.next());
    const bool isWorkbook = first.substream == Substream::Globals || first.substream == Substream::Bundle;

    Globals globals;
    std::vector<SheetEntry> sheets;
    std::vector<SheetEntry> listed =
        isWorkbook ? listSheets(records, first, globals) : std::vector<SheetEntry>{{"Sheet1"}};
    Script names(globals.codePage);
    for (SheetEntry& entry : listed) {
        const auto beginning = beginningAt(records, entry.selector);
        if (beginning && !beginning->isSheet())
            continue;
        if (beginning)
            survey(records, beginning->version, entry);
        entry.codePage = entry.codePage ? entry.codePage : globals.codePage;
        entry.name = names.toUtf8(entry.name, globals.nameFont.value_or(SheetFont{}));
        sheets.push_back(std::move(entry));
    }
    require(!sheets.empty(), "the file holds no worksheet");
    return sheets;
}

std::vector<SheetEntry> lotusSheets(IoObject& file)
{
    BiffReader records(ByteReader(file), sheet_reader::longestRecord);
    const lotus::Release release = lotus::releaseOf(records.next());
    std::vector<SheetEntry> sheets(1);
    const BiffRecord* record = nullptr;
    while ((record = records.next()) && record->type != lotus::endOfFile) {
        lotus::refusePassword(*record, release);
        if (const int index = lotus::sheetOfCell(*record, release); index != lotus::noSheet) {
            sheets.resize(std::max<size_t>(sheets.size(), index + 1));
            sheets[index].hasContent = true;
        }
    }
    for (int index = 0; SheetEntry & entry : sheets) {
        entry.name = letters(index);
        entry.selector = index++;
        entry.isWhole = record != nullptr;
    }
    return sheets;
}

} // namespace glancer::display::sheet
