/*
 * Drives the reader through its host interface and compares what it writes with expected strings.
 * Host opens a built document from memory and answers the reader's requests; piece() makes one
 * call for a buffer, and describeItem() turns the binary items in it into words such as
 * "font,0,12". body() and content() cut away the opening items and the restated styles, so that a
 * test shows just what it is about. The decoding relies on exact sizes: one item read too short or
 * too long garbles the items after it in that buffer.
 */
#include "codec/byte_reader.h"
#include "codec/streams.h"
#include "include/display_codes.h"
#include "include/document_reader.h"
#include "readers/amipro/tests/amipro_files.h"
#include "tests/support/reader_cases.h"

namespace glancer::test::amipro {

namespace {

using displaycode::Code;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// Numbers of the given sizes: b, w or d.
std::string parameters(ByteReader& in, std::string_view sizes)
{
    // Each letter takes one number off the input, so "bw" over a byte 2 and a word 2000 gives
    // ",2,2000".
    std::string text;
    for (const char size : sizes)
        text += fmt::format(",{}", size == 'b' ? in.u8() : size == 'w' ? in.i16() : in.i32());
    return text;
}

std::string describeItem(ByteReader& in)
{
    // Codes whose parameters have the same sizes every time, with the word to print and those
    // sizes. Codes whose length depends on a count or a kind are handled below.
    static const std::map<Code, std::pair<std::string, std::string>> fixed = {
        {Code::ParagraphFormat, {"format", "wwwb"}},
        {Code::Tab, {"tab", "b"}},
        {Code::Attribute, {"attr", "b"}},
        {Code::ParagraphSpacing, {"space", "ww"}},
        {Code::NextCell, {"cell", ""}},
        {Code::PageBreak, {"break", ""}},
        {Code::ParagraphEnd, {"end", ""}},
        {Code::Frame, {"frame", ""}},
        {Code::Font, {"font", "ww"}},
        {Code::PageSetup, {"page", "bwwwwwwww"}},
        {Code::LineSpacing, {"lines", "b"}},
        {Code::JoinCells, {"join", "w"}},
    };
    const auto code = Code(in.u8());
    if (fixed.contains(code))
        return fixed.at(code).first + parameters(in, fixed.at(code).second);
    // A first byte of 0 announces a colour in four bytes, and another value means the default
    // colour with nothing after it. Red 1, green 2, blue 3 gives 1 + 2 * 256 + 3 * 65536 = 197121.
    if (code == Code::Color)
        return in.u8() == 0 ? "color" + parameters(in, "d") : "plain";
    if (code == Code::Field) {
        // The kind is only peeked at, because parameters() reads it again as its first byte. Kinds
        // 0 and 1 carry an extra word; the others are followed by filler, 50 bytes for kind 5 and
        // 20 for the rest, which has to be skipped to reach the next item.
        const int kind = in.peek(1)[0];
        std::string text = "field" + parameters(in, kind < 2 ? "bbw" : "bb");
        EXPECT_TRUE(kind < 2 || in.skipIf(std::string(kind == 5 ? 50 : 20, '\x0B')));
        return text;
    }
    if (code == Code::Picture) {
        std::string name;
        // The name ends at a zero byte, which is consumed but not kept.
        while (const char c = char(in.u8()))
            name += c;
        return "picture," + name + parameters(in, "wwww");
    }
    // The remaining codes begin with a count in a word. For a text it is the length in bytes, for
    // tabs the number of pairs.
    const int n = in.i16();
    if (code == Code::Text)
        return "'" + in.text(n) + "'";
    if (code == Code::Tabs)
        return "tabs" + parameters(in, replaced(std::string(n, 't'), "t", "bw"));
    // A positive count opens a table: that many widths, four margins and one more word, then a
    // byte. Two columns thus take seven words. Zero or less closes the table and has no
    // parameters.
    if (code == Code::Table)
        return "table" + parameters(in, n > 0 ? std::string(n + 5, 'w') + "b" : "");
    // A code not handled above ends up here and fails the test.
    EXPECT_EQ(code, Code::Columns);
    return fmt::format("columns,{}{}", n, parameters(in, n > 1 ? "bw" : ""));
}

class Host {
public:
    explicit Host(const std::string& document, std::optional<int32_t> statedLength = std::nullopt)
        : input(Bytes(document.begin(), document.end()))
    {
        GETREADERINTERFACE(&reader);
        int16_t flag = 0;
        // The reader gets the address of this object and hands it back to answer(), so a Host must
        // stay where it was built while its context lives.
        context = reader.allocateContext(this, answer, &flag, 0);
        EXPECT_EQ(flag, 1);
        // The result is kept and not checked here, since some tests want the file refused. The
        // stated length may differ from the real one on purpose.
        accepted = reader.initDoc(context, 0, statedLength.value_or(int32_t(document.size())), input.io());
    }
    ~Host() { EXPECT_EQ(reader.freeContext(context), 0); }

    /// The items of one call, each followed by a blank.
    std::string piece()
    {
        Bytes buffer(readerBufferBytes);
        uint16_t count = 0;
        // The items are decoded even after a failed call, so a test can see what was written
        // before the damage. Each buffer is decoded by itself, which means that no item may run
        // from one buffer into the next.
        failed = !reader.fill4KbBuffer(context, buffer.data(), &count, &percentage);
        std::string items;
        for (ByteReader in(ByteView(buffer).first(count)); !in.atEnd();)
            items += describeItem(in) + " ";
        return items;
    }

    std::string rest()
    {
        std::string items;
        // The call comes before the check because percentage may still be 100 from a footer that
        // was read to its end in between.
        do
            items += piece();
        while (!failed && percentage < 100);
        return items;
    }

    MemoryStream input;
    ReaderInterface reader;
    ReaderContextHandle context;
    // Filled by answer() when the reader offers its functions for stored pictures.
    IoObject subStream{};
    // The faces asked for, in order and with repeats; a refused one is listed too.
    std::vector<std::string> faces;
    int16_t percentage = 0;
    bool accepted = false;
    bool failed = false;

private:
    static int16_t answer(void* data, ReaderRequest request, intptr_t parameter)
    {
        Host& host = *static_cast<Host*>(data);
        if (request == ReaderRequest::SubStreamProcs)
            host.subStream = *reinterpret_cast<IoObject*>(parameter);
        if (request != ReaderRequest::Font)
            return 0;
        host.faces.push_back(reinterpret_cast<LogFont*>(parameter)->faceName);
        // The number is the face's place counted from one, since 0 stands for a refusal. The
        // stream shows one less: the third face asked for appears as font,2.
        return int16_t(host.faces.back() == "Refused" ? 0 : host.faces.size());
    }
};

/// What follows the page set-up and the first paragraph's style.
std::string body(std::string_view sections, std::string_view text)
{
    Host host(file(sections, text));
    const std::string items = host.rest();
    EXPECT_FALSE(host.failed);
    // Cuts after the first "format," item, the last of the opening ones. The document has to
    // produce such an item, or substr() would throw; bodyReader checks for that because it also
    // reads files that fail early.
    return std::string(trimmed(items.substr(items.find(' ', items.find("format,")))));
}

/// The same of any file, through the harness of every reader's cases: empty when the reader refuses the file, and
/// "failed" at the end when a later call fails.
const CaseReader<std::string> bodyReader{
    .format = "amipro", .read = [](ByteView file) {
        Host host(std::string(asText(file)));
        if (!host.accepted)
            return std::string();
        const std::string items = host.rest() + (host.failed ? "failed" : "");
        const size_t format = items.find("format,");
        return format == items.npos ? items : std::string(trimmed(items.substr(items.find(' ', format) + 1)));
    }};

/// Without the codes that only restate a style.
std::string content(std::string_view sections, std::string_view text)
{
    const std::string items = body(sections, text);
    std::vector<std::string_view> kept = words(items);
    // The words are views into items, which therefore has to live until they are joined. A text
    // with a blank in it is split and joined again, so a run of several blanks may not survive.
    std::erase_if(kept, [](std::string_view item) {
        return item.starts_with("font") || item.starts_with("format") || item.starts_with("space")
               || item.starts_with("lines");
    });
    return fmt::to_string(fmt::join(kept, " "));
}

TEST(AmiPro, ABareDocumentGetsTheDefaultPageAndStyles)
{
    // The tag is written [Tag] and not [tag], and the expected faces show that its Arial is not
    // asked for. The two requests come from the two default styles. The default tabs stand every
    // 720 up to 7920.
    Host host(file("[Tag]\n\tOther\n\t[fnt]\n\t\tArial\n", "Hi"));
    EXPECT_EQ(host.rest(),
              "page,0,12240,15840,1440,1440,1440,1440,-1,-1 tabs,0,0,0,720,0,1440,0,2160,0,2880,0,3600,0,4320,0,5040,"
              "0,5760,0,6480,0,7200,0,7920 font,0,12 space,0,0 lines,0 format,0,0,0,0 'Hi' ");
    EXPECT_THAT(host.faces, ElementsAre("Times New Roman", "Times New Roman"));
}

TEST(AmiPro, TheSectionsMayHaveAnyKindOfLineEnd)
{
    const std::string document = file(style({.name = "Big", .points = 18, .below = 30}) + layout(), "@Big@a");
    // Style and layout are read line by line, so an end counted twice or missed would shift their
    // values. "\r\r" has to count as one end.
    for (const char* lineEnd : {"\r", "\r\r", "\r\r\n", "\n"})
        EXPECT_EQ(Host(replaced(document, "\r\n", lineEnd)).rest(), Host(document).rest());
}

READER_CASES(AmiPro, TokensAndCodes, "amipro")
{
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb\n\nc 12\x97\t", "'a' 'b' end font,0,12 'c 12\x97' tab,0"},
        {"@@a<<<\\a><*A><*!></`><;><[><\\>>", "'@' 'a' '<' '\xE1' '!' '>' '[' '\xBE'"},
        {"<+!>a<-!><+$><+)><:O+>\n\n", "attr,129 'a' attr,1 attr,132 attr,132 attr,136 end attr,4 attr,8"},
        {"<+B>a\n\nb", "format,0,0,0,2 'a' end font,0,12 format,0,0,0,0 'b'"},
        {"<:I100,20,50,7>a", "format,150,7,-30,0 'a'"},
        {"<:S+-3><:S+400>a\n\nb", "lines,2 'a' end font,0,12 lines,0 'b'"},
        {"<:R1,2,10,100,4,200>", "tabs,2,100,3,200"},
        {"<:Da><:Dz><:Pi,0,><:d0<*7>>", "field,5,9 field,3,3 field,4,0"},
        {"<:f200,2Arial,1,2,3>a<:f400,,>b<:f>", "color,197121 font,2,10 'a' plain font,0,20 'b' font,0,12 color,0"},
        {"<:B*1><:B*Z>", "font,2,14 '\x9F' font,0,12"},
        {"a<:p<* >>b<:c>\n\n", "'a' break 'b' end break"},
        {"<:N<:x>note><:#1,2>a>dropped", "'a'"},
    };
    std::vector<ReaderCase<std::string>> documents;
    for (const auto& [text, items] : cases) {
        const std::string document = file("", text);
        documents.push_back({{document.begin(), document.end()}, items});
    }
    expectReadings(bodyReader, documents);

    // A ruler holds at most twenty tabs.
    std::string ruler = "<:R1,25", tabs = "tabs";
    // Tab kind 1 of the file comes out as kind 0, and the last five of the 25 are left out.
    for (int tab = 1; tab <= 25; ++tab) {
        ruler += fmt::format(",1,{}", 100 * tab);
        if (tab <= 20)
            tabs += fmt::format(",0,{}", 100 * tab);
    }
    EXPECT_EQ(body("", ruler + ">"), tabs);
}

TEST(AmiPro, StylesWriteWhatDiffersAndTheirAttributesEveryTime)
{
    // 65 is bold with an underline flag, shown as attr,129 and attr,132: 128 switches on, and the
    // same bit without it switches off. The second paragraph of Big repeats font, colour and
    // attributes but not spacing or indents. Big asked for its font first and has number 0, so
    // font,1 shows that an unknown name falls back to a default style.
    const std::string styles =
        style({.name = "Big", .points = 18, .color = 255, .attributes = 65, .allIndent = 100, .below = 30});
    EXPECT_EQ(body(styles, "a\n@Big@b\n@Big@c\n@Missing@d"),
              "'a' end font,0,18 color,255 attr,129 attr,132 space,0,30 format,100,0,0,0 'b' end attr,1 attr,4 "
              "font,0,18 plain color,255 attr,129 attr,132 'c' end attr,1 attr,4 "
              "font,1,12 plain space,0,0 format,0,0,0,0 'd'");
}

TEST(AmiPro, ListsCountOnAndRestartUnderAHigherLevel)
{
    // A goes on to 2 although B stands between, while B starts again at 1 after A. The tab typed
    // before c adds no second tab to the one that follows the number. C hangs at 3000, so its
    // ruler gets a tab there, and of the page's tabs at 2000 and 4000 only the later one remains.
    const std::string styles = style({.name = "A", .level = 1, .bullet = "<*:>."})
                               + style({.name = "B", .level = 2, .bullet = "<*<>)"})
                               + style({.name = "C", .firstIndent = 3000, .restIndent = 3000, .bullet = "<*0>"});
    EXPECT_EQ(content(styles + layout(), "@A@a\n@B@b\n@B@\tc\n@A@d\n@B@e\n@C@f"),
              "'1' '.' tab,0 'a' end '1' ')' tab,0 'b' end '2' ')' tab,0 'c' end '2' '.' tab,0 'd' end "
              "'1' ')' tab,0 'e' end tabs,0,3000,1,4000 '\x95' tab,0 'f'");
}

TEST(AmiPro, LayoutsGivePagesAndColumns)
{
    // The last two numbers of a page item are the texts of header and footer, -1 for none. The
    // first page goes without its header, so the page is stated again after 'a' with header 0.
    // With two columns the first <:c> moves to the next column and the second to the next page.
    const std::string texts = marginText("hrght", "H") + marginText("frght", "F") + marginText("hlft", "\n");
    EXPECT_THAT(Host(file(layout(texts, 2, 0xA00), "")).rest(),
                StartsWith("page,2,12000,16000,1000,1100,1200,1300,-1,1 tabs,2,2000,1,4000 columns,2,1,300 "));
    EXPECT_EQ(content(layout(texts, 2, 0xA00), "a<:c>\n\nb<:c>\n\n"),
              "'a' page,2,12000,16000,1000,1100,1200,1300,0,1 end columns,-1 'b' end break columns,0");
    EXPECT_EQ(content(layout("\t[lft]\n" + pageSide() + marginText("flft", "F"), 1, 0), "a"),
              "'a' page,0,12000,16000,1000,1100,1200,1300,-1,0");
    EXPECT_EQ(content(layout("", 3, 0x200, "1"), "<:p<\\ >1>"),
              "break page,2,12000,16000,1000,1100,1200,1300,-1,-1 tabs,2,2000,1,4000 columns,3,1,300 columns,0");
}

TEST(AmiPro, TablesStepFromCellToCell)
{
    // The first width is 3000 + 100 and the other 2000 + 100; the margins are half of the gaps 100
    // and 80. The cell in column 9 is outside the table and leaves no trace. In the second table
    // the closing zero of 1.50 goes because of the style's number format, span 2 becomes join,1,
    // and the covered cell loses its x.
    const std::string begin = "table,3100,2100,50,40,50,40,0,1 ";
    EXPECT_EQ(
        content(table(0, 2, 2, cell(0, 0, "a") + cell(0, 1, "1.25") + cell(1, 1, "b") + cell(0, 9, "x")), "<:A0>"),
        "end " + begin + "'a' cell '1' '.' '25' cell cell 'b' table");
    EXPECT_EQ(content(style({.name = "Table Text"})
                          + table(noAnchor, 2, 2, cell(1, 0, "1.50", 0x180, 2) + cell(1, 1, "x", 0x80), 0x100000, 7),
                      "<:t7>z"),
              begin + "cell cell join,1 '1' '.' '5' cell table 'z'");
    EXPECT_EQ(content(picture(noAnchor, "a.bmp", 0x20) + table(noAnchor, 1, 2, "\t\t\t0 0 0 0 0 0 0 0 0 0 1 0\n"), ""),
              begin + "picture,a.bmp,2880,1440,1,0 table");
}

TEST(AmiPro, ALongTableComesInTheOrderOfItsRows)
{
    std::string cells;
    std::string expected;
    // Groups are written from row 550 down to row 0, while inserting at the front builds the
    // expected text in rising order. Only the first row of each group has a cell, so the steps
    // over empty cells are removed before the comparison.
    for (int group = 11; group >= 0; --group) {
        cells += cell(group * 50, 0, fmt::format("g{}", group));
        expected.insert(0, fmt::format("'g{}'", group));
    }
    EXPECT_THAT(replaced(replaced(content(table(0, 600, 1, cells), "<:A0>"), "cell", ""), " ", ""),
                HasSubstr(expected));
}

TEST(AmiPro, TextsNestAndTheBodyGoesOn)
{
    // The body's colour 9 is switched off for the frame's text and set again before 'b'. The
    // second frame is read from within the first, with its own columns around it. Anchor 8 belongs
    // to no frame and gives nothing.
    const std::string sections = textFrame(0, "f<:A1>g") + textFrame(1, "inner", 2) + picture(3, "C:\\A.PCX");
    EXPECT_EQ(content(sections, "<:f,,9,0,0>a<:A0>b<:A3><:A8>"),
              "color,9 'a' end plain 'f' end columns,2,1,300 'inner' columns,0 'g' color,9 'b' "
              "picture,C:\\A.PCX,2880,1440,1,0");
}

TEST(AmiPro, FramesPicturesTablesAndNotesFollowTheBody)
{
    // The sections stand in another order than the output, which gives text frames first, then
    // pictures, tables and last the notes. Bold is switched off around the note's mark and then
    // resumed.
    const std::string sections = table(noAnchor, 1, 1, cell(0, 0, "t")) + picture(noAnchor, "p")
                                 + textFrame(noAnchor, "f") + textFrame(noAnchor, "g");
    EXPECT_EQ(content(sections, "<+!><:Fn<+\">m<-\">><-!>"),
              "attr,129 attr,1 ' < ' '1' ' > ' attr,129 attr,1 'f' frame 'g' picture,p,2880,1440,1,0 end end "
              "table,3100,50,40,50,40,0,1 't' table end '____________________' end '1' ')' end "
              "'n' attr,130 'm' attr,2 end");
}

TEST(AmiPro, AHeaderCanBeReadInTheMiddleOfTheBody)
{
    // 2000 paragraphs are too many for one buffer, so the footer is opened while the body is
    // unfinished. "field,1,2,0" names the footer by its number, 0; number 1 does not exist. The
    // second round shows that the text starts from its beginning again, and the last comparison
    // that the body goes on exactly where it stopped.
    const std::string document = file("", "<:h<*.>Foot<:P1>>" + replaced(std::string(2000, 'x'), "x", "word\n\n"));
    Host host(document);
    std::string items = host.piece();
    EXPECT_THAT(items, HasSubstr("field,1,2,0 "));
    EXPECT_FALSE(host.reader.openFooter(host.context, 1));
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(host.reader.openFooter(host.context, 0));
        EXPECT_THAT(host.piece(), EndsWith("'Foot' field,3,0 "));
        EXPECT_EQ(host.percentage, 100);
        EXPECT_EQ(host.piece(), "");
        EXPECT_TRUE(host.reader.closeFooter(host.context));
    }
    EXPECT_EQ(items + host.rest(), Host(document).rest());
}

TEST(AmiPro, TheStreamIsTheSameWhereverTheBufferEnds)
{
    const std::string document = replaced(sampler("x"), "Last", std::string(9000, 'y'));
    // The padding moves everything after it along the buffer and is then removed from the result.
    // It has to come out as one text item, or replaced() would not find it whole.
    const auto padded = [&](size_t length) {
        const std::string padding(length, '~');
        return replaced(Host(replaced(document, "Report", padding)).rest(), padding, "");
    };
    // The 9000 letters are longer than a buffer and need several text items, whose lengths must
    // not depend on the padding.
    const std::string expected = padded(1);
    EXPECT_EQ(std::ranges::count(expected, 'y'), 9000);
    for (size_t length = 2300; length < 4090; length += 7)
        ASSERT_EQ(padded(length), expected) << length;
}

TEST(AmiPro, ThePercentageCountsTheSectionsAndRises)
{
    const std::string document = file(std::string(20000, '\n'), replaced(std::string(9000, 'x'), "x", "word\n\n"));
    Host host(document);
    // The sections take 40000 bytes with CR LF and the body 72000, so they make up about 35
    // percent of the file. That is why the first call already has to report at least 30.
    for (int before = 30; host.percentage < 100; before = host.percentage) {
        host.piece();
        ASSERT_GE(host.percentage, before);
    }

    // Whatever length the host states, the figure stays a percentage.
    for (const int32_t stated : {0, -1, INT32_MAX}) {
        Host misled(document, stated);
        // The limit on calls turns a figure that does not reach 100 into a failure instead of an
        // endless loop.
        for (int before = 0, calls = 0; misled.percentage < 100; before = misled.percentage) {
            misled.piece();
            ASSERT_TRUE(!misled.failed && ++calls < 1000) << stated;
            ASSERT_GE(misled.percentage, before) << stated;
            ASSERT_LE(misled.percentage, 100) << stated;
        }
    }
}

TEST(AmiPro, StoredPicturesAreSubStreams)
{
    Host host(file(picture(0, ".X9") + picture(1, ".X2"), "<:A0><:A1>", {"first", "abcdef"}));
    // No ninth picture is stored, so .X9 yields no item. The second one gets the name "1", because
    // names in the stream count from zero.
    EXPECT_THAT(host.rest(), EndsWith("end format,0,0,0,0 picture,1,2880,1440,2,0 "));

    uint8_t name[] = "1";
    IoObject& stream = host.subStream;
    // Before open(), buffer carries the picture's name and length carries the context.
    stream.buffer = name;
    stream.length = host.context;
    char data[16]{};
    EXPECT_EQ(stream.tell(&stream), -1);
    ASSERT_TRUE(stream.open(&stream));
    EXPECT_EQ(stream.read(&stream, data, 16), 6);
    EXPECT_TRUE(stream.seek(&stream, -2, SeekOrigin::End));
    EXPECT_EQ(stream.read(&stream, data, 16), 2);
    // The second read puts "ef" over the first two letters of "abcdef", and the zeroed array ends
    // the string.
    EXPECT_STREQ(data, "efcdef");
    name[0] = '7';
    EXPECT_FALSE(stream.open(&stream));
    // The failed open must not leave the earlier picture readable.
    EXPECT_EQ(stream.read(&stream, data, 16), 0);
}

TEST(AmiPro, DamageGivesWhatCameBeforeAndThenFails)
{
    std::string doubling;
    // Each of the 12 frames names the next one eight times, so following every anchor would visit
    // the last frame 8^11 times, over eight billion. The reader has to give up instead.
    for (int i = 0; i < 12; ++i)
        doubling += textFrame(i, replaced("xxxxxxxx", "x", fmt::format("<:A{}>", i + 1)));
    for (const std::string& document :
         {file("", "a<:t1>"), file(table(0, 1, 1, ""), "a<:A1>"), file("", "a<:f,2Refused,>"),
          file(textFrame(0, "<:A0>"), "a<:A0>"), file(doubling, "a<:A0>")}) {
        Host host(document);
        EXPECT_THAT(host.piece(), HasSubstr("'a'"));
        // Only the outcome counts from here on, so the buffers are filled without being decoded.
        while (!host.failed && host.percentage < 100) {
            uint8_t buffer[readerBufferBytes];
            uint16_t count = 0;
            host.failed = !host.reader.fill4KbBuffer(host.context, buffer, &count, &host.percentage);
        }
        EXPECT_TRUE(host.failed);
    }
    EXPECT_FALSE(Host(file(style({.name = "A", .face = "Refused"}), "")).accepted);
    EXPECT_FALSE(Host(file("[l1]\n", "")).accepted);
    EXPECT_FALSE(CLOSEHEADER(77));
}

TEST(AmiPro, AFileCutAnywhereEnds)
{
    const std::string document = sampler("x");
    // Nothing is expected of the items; the test is that rest() returns. Where the reader refuses
    // the file, the next call has to fail or report 100, or the loop there would not end.
    for (size_t length = 0; length < document.size(); length += 3)
        Host(document.substr(0, length)).rest();
}

} // namespace

} // namespace glancer::test::amipro
