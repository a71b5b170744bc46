/*
 * Checks the document model without a window: the text that the probe program prints, the Document
 * that readDocument() returns and the values of fields. For stored pictures it puts a thin layer
 * between the host and the Ami Pro reader, which passes requests on but counts the streams opened,
 * so that a reading that leaves one open is noticed. That layer keeps its state in namespace
 * variables, so it serves one reading at a time.
 */
#include "codec/errors.h"
#include "display/document/read_document.h"
#include "display/document/run_text.h"
#include "readers/amipro/tests/amipro_files.h"
#include "tests/support/reader_cases.h"

#include <fstream>

namespace glancer::test {

namespace {

using namespace document;

// Copies the blocks of one kind in story order. It does not look inside table cells, so paragraphs
// there do not shift the indexes of the others.
template <typename Content>
std::vector<Content> all(const Story& story)
{
    std::vector<Content> found;
    for (const Block& block : story) {
        if (const auto* content = std::get_if<Content>(&block.content))
            found.push_back(*content);
    }
    return found;
}

TEST(DocumentModel, ProbePrintsEveryTextOfADocument)
{
    const RunResult result = run({programPath("probe"), "text", makeFile("a.sam", amipro::sampler("x"))});
    EXPECT_EQ(result.exitCode, 0);
    // Each cell gets a line of its own here, "Apples" and then "12", whereas the text copied from
    // a window has a tab between them.
    EXPECT_EQ(result.output,
              "Report\nCafé au lait < 1 > \n• Point\n1. One\n2. Two\n\nFramed\n\nWide\nApples\n12\n\n✓Last\nAside\n\n"
              "____________________\n1)\nA note\n\nAnnual\nPage 1\n");
}

TEST(DocumentModel, ProbePrintsWhatCameBeforeTheDamage)
{
    const RunResult result = run({programPath("probe"), "text", makeFile("a.sam", amipro::file("", "Good<:t4>Lost"))});
    // Damage makes the exit code 1 even though the text before it is still printed.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "Good\n");
}

TEST(DocumentModel, ProbeRefusesWhatIsNoDocument)
{
    using namespace std::literals;
    // The first text holds zero bytes, so it needs its length from the sv suffix; as a plain C
    // string it would end after "GIF89a\1".
    for (const std::string_view bytes : {"GIF89a\1\0\1\0\0\0\0;"sv, "\x93\x11 no document at all \xFE"sv}) {
        const RunResult result = run({programPath("probe"), "text", makeFile("a.sam", bytes)});
        EXPECT_EQ(result.exitCode, 1) << bytes;
        EXPECT_EQ(result.output, "") << bytes;
        // The refusal has to be exactly one line, and nothing may reach the normal output.
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
    }
}

TEST(DocumentModel, KeepsFormatsTablesAndStoredPictures)
{
    const Document document = readDocument(makeFile("a.sam", amipro::sampler("pixels")));
    const std::vector<Paragraph> paragraphs = all<Paragraph>(document.body);
    const CharacterFormat title = paragraphs[0].runs.at(0).format;
    EXPECT_EQ(faceOf(title, document), "Arial");
    // The colour has blue in its highest byte, so 0x800000 is a dark blue.
    EXPECT_EQ(title, (CharacterFormat{{0, 18}, Bold, 0x800000}));
    EXPECT_EQ(paragraphs[0].format.alignment, Alignment::Center);
    // Index 3 is "1. One", after the heading, the line about coffee and the bullet. Its negative
    // indent lets the number hang to the left of the text.
    EXPECT_EQ(paragraphs[3].format.indents, (Indents{720, 0, -360}));

    const Table table = all<Table>(document.body).at(0);
    EXPECT_EQ(table.rowCount(), 2);
    // Cells are keyed by row * columns + column, so 0 is the first cell of the first row, the one
    // that reads "Wide" and covers both columns.
    EXPECT_EQ(table.cells.at(0).span, 2);
    EXPECT_EQ(asText(document.storedPictures.at("0")), "pixels");
}

/// The Ami Pro reader, with each of the host's openings of its sub-streams counted.
namespace counted {

ReaderInterface reader;
// Overwritten by each allocateContext(), so a second context opened meanwhile would take the first
// one's answers to the wrong host.
void* hostData = nullptr;
ReaderCallback hostAnswer = nullptr;

int16_t answer(void*, ReaderRequest request, intptr_t parameter)
{
    // Declared outside the branch because parameter may point to it until the host has answered.
    // Being a copy, it leaves the caller's own table unchanged.
    IoObject procs{};
    if (request == ReaderRequest::SubStreamProcs) {
        procs = *reinterpret_cast<const IoObject*>(parameter);
        countOpenings(procs);
        parameter = reinterpret_cast<intptr_t>(&procs);
    }
    return hostAnswer(hostData, request, parameter);
}

ReaderContextHandle allocateContext(void* data, ReaderCallback callback, int16_t* flag, int32_t extra)
{
    // The reader is given a null pointer and answer() instead, so the host's own pair must be kept
    // here before the reader can ask anything.
    hostData = data;
    hostAnswer = callback;
    return reader.allocateContext(nullptr, answer, flag, extra);
}

// Only allocateContext is replaced; the other entries of the copied table lead straight to the
// reader.
ReaderInterface counting()
{
    GETREADERINTERFACE(&reader);
    ReaderInterface counting = reader;
    counting.allocateContext = allocateContext;
    return counting;
}

} // namespace counted

/// "document" and each stored picture that the host keeps, as "name: bytes"; nothing when it refuses the file. Each
/// reading closes every picture that it opened.
const CaseReader<std::vector<std::string>> storedPictures{
    .format = "amipro",
    .read =
        [](ByteView file) {
            return guarded(std::vector<std::string>(), [&] {
                // Not through makeFile, whose wait for the disk would take most of the time of these readings.
                std::ofstream("a.sam", std::ios::binary)
                    .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
                // A document without pictures gives just this word, which tells it from a refused
                // file, whose list is empty.
                std::vector<std::string> shown{"document"};
                // The loop names a member of the returned Document, which keeps the whole
                // temporary alive until the loop ends.
                for (const auto& [name, bytes] : readDocument("a.sam", counted::counting()).storedPictures)
                    shown.push_back(fmt::format("{}: {}", name, asText(bytes)));
                return shown;
            });
        },
    .afterEach = closedEveryStream};

READER_CASES(DocumentModel, ReadsStoredPicturesAndClosesThem, "amipro")
{
    // The index says that the second picture holds the first as well, so the two outweigh the file.
    const std::string first(2000, 'a');
    const std::string twice =
        amipro::file(amipro::picture(0, ".X1") + amipro::picture(1, ".X2"), "<:A0><:A1>", {first, "b"});
    // The second entry, which gave 1 byte right after the first picture, now gives 2001 bytes from
    // the first one's start: the 2000 letters and the "b".
    const size_t start = twice.find(first);
    const std::string overlapping = replaced(twice, fmt::format("2 .bmp {} 1 ", start + first.size()),
                                             fmt::format("2 .bmp {} {} ", start, first.size() + 1));

    const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    // An overlap does not refuse the document: the first picture stays whole, and the second keeps
    // its name but has no bytes.
    expectReadings(storedPictures, {
                                       {bytes(amipro::sampler("pixels")), {"document", "0: pixels"}},
                                       {bytes(overlapping), {"document", "0: " + first, "1: "}, "the pictures overlap"},
                                   });
}

TEST(DocumentModel, LooksForPictureFilesOnlyBesideTheDocument)
{
    std::filesystem::create_directory("in");
    const Path logo = makeFile("in/logo.bmp", "x");
    // This file exists, so its absence from the result comes from where it lies. It is named once
    // by a relative path and once by its full one.
    const Path secret = makeFile("secret.bmp", "x");
    const std::string pictures = amipro::picture(0, "C:\\ART\\LOGO.BMP") + amipro::picture(1, "../secret.bmp")
                                 + amipro::picture(2, secret.string());
    const Document document = readDocument(makeFile("in/a.sam", amipro::file(pictures, "<:A0><:A1><:A2>")));
    // The key stays as the document spells it, while the value is the file found beside the
    // document.
    EXPECT_THAT(document.pictureFiles, testing::ElementsAre(testing::Pair("C:\\ART\\LOGO.BMP", logo)));
}

TEST(DocumentModel, FieldsShowTheirValues)
{
    using namespace std::chrono;
    const Document document = readDocument(
        makeFile("a.sam", amipro::file("", "<:P1> <:Pa> <:PA> <:Pi> <:PI>|<:DA>|<:DB>|<:DC>|<:DD>|<:DL>|<:d0<*7>>")));
    // Page 29 is 26 + 3, hence "ac" in letters. Page, date and file name come from the values
    // passed in, so the result does not depend on the day of the run.
    EXPECT_EQ(paragraphText(all<Paragraph>(document.body).at(0), document, {29, 1994y / March / 7, "a.sam"}),
              "29 ac AC xxix XXIX|3/7/94|March 7, 1994|03/07/1994|Monday, March 7, 1994|7 March 1994|a.sam");
}

} // namespace

} // namespace glancer::test
