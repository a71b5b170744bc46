#include "display/document/read_document.h"
#include "display/document/run_text.h"
#include "display/sheet/workbook.h"
#include "include/compound_file.h"
#include "readers/amipro/tests/amipro_files.h"
#include "readers/tests/compound_files.h"
#include "readers/tests/worksheet_files.h"
#include "tests/fuzz/fuzz.h"

namespace glancer::fuzz {

namespace {

using namespace test;

constexpr int32_t embeddedObject = 42;

void readCompoundFile(ByteView input)
{
    MemoryStream source({input.begin(), input.end()});
    OleFile* file = nullptr;
    if (IoObject* io = HOLEOPEN(&file, source.io(), 0)) {
        uint8_t buffer[5000];
        for (const char* name : {"Book", "WordDocument"}) {
            BOLEOPENSTREAM(&file, io, name);
            IOLEREAD(&file, io, buffer, sizeof buffer);
            LOLESEEK(&file, io, -100, SeekOrigin::End);
            IOLEREAD(&file, io, buffer, sizeof buffer);
        }
        MemoryStream metafile;
        BOLEGETPICOBJ(&file, io, embeddedObject, buffer);
        BOLEGETMETAOBJ(&file, io, embeddedObject, metafile.io());
        BOLEOPENMETAOBJ(&file, io, embeddedObject);
    }
    IOLECLOSE(&file, source.io());
}

void readWorkbook(FormatCode format, ByteView input)
{
    using namespace display::sheet;
    Workbook workbook({asFile(input), {.formatCode = format}});
    for (size_t index = 0; index < workbook.sheets().size(); ++index) {
        Sheet sheet;
        Workbook::Reading(workbook, index).readInto(sheet);
    }
}

void readAmiPro(ByteView input)
{
    using namespace document;
    const Document document = readDocument(asFile(input));
    const auto spell = [&](const Paragraph& paragraph) { paragraphText(paragraph, document, {}); };
    forEachParagraph(document.body, spell);
    for (const auto& [number, story] : document.marginTexts)
        forEachParagraph(story, spell);
}

std::vector<Bytes> excelFiles()
{
    using namespace xls;
    Records globals = font("Arial", 10).add(format(5, "#,##0.00;[Red](0%);d-mmm-yy h:mm")).add(xf({.format = 5}));
    globals.add(format(6, R"x([Blue]# ??/16;[h]:mm:ss.0 AM/PM;##0.0E+0_);[Red]"t"@)x")).add(xf({.format = 6}));
    Records cells = columns(0, 2, 12).add(row(1, 300)).add(label(0, 0, "text")).add(number(1, 1, 1234.5));
    cells.add(number(1, 2, -2.5, 1)).add(label(2, 0, "text", 1));
    for (int type = 1; type <= 9; ++type)
        cells.add(object(type, fields().fill(60)));
    const Bytes book = workbook(globals, {{"One", cells}, {"Two", label(2, 2, "more")}});
    return {book, compoundFile({{"Book", book}}), substream(Version::Biff3, Records(globals).add(cells)).bytes()};
}

std::vector<Bytes> lotusFiles()
{
    using namespace wk;
    return {file(0x0406, Records().add(Id2::Number, cell2(0, 0, 0x22).f64(1234.5))),
            file(0x1000, label3(0, 0, "'text").add(number3(1, 1, -0.5)).add(label3(0, 0, "^more", 1)))};
}

} // namespace

Targets documentTargets()
{
    const Bytes wordFile = compoundFile(
        {{"WordDocument", Bytes(4200, 'w')}, {"_42", {}, 3}, {"\3PIC", Bytes(80, 'p')}, {"\3META", Bytes(100, 'm')}});
    return {
        {"compound", readCompoundFile, {wordFile, compoundFile({{"Book", Bytes(200, 'b')}}, ByteOrder::Big)}},
        {"excel", std::bind_front(readWorkbook, FormatCode::Excel), excelFiles()},
        {"lotus", std::bind_front(readWorkbook, FormatCode::Lotus123), lotusFiles()},
        {"amipro", readAmiPro, {textFile(amipro::sampler("BM"))}},
    };
}

} // namespace glancer::fuzz
