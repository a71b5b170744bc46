/*
 * Checks the TAR and uuencode readers through the calls that the host makes: one lists an archive,
 * the other extracts a member by its index in that list. Archives are built in memory or by shell
 * tools and handed over as a MemoryStream, and extracted members mostly land in a file named
 * "out", which the test reads back. listBytes and sizesAndNames turn the reader's raw list into
 * something comparable, and archiveReader joins listing and extraction into one reading per file.
 * The last test counts how often each reader, the ZIP one included, closes the host's stream.
 */
#include "archive/tests/archive_files.h"
#include "codec/streams.h"
#include "include/host_pool.h"
#include "tests/support/reader_cases.h"

namespace glancer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The header and the entries in use, as the host gets them.
Bytes listBytes(decltype(GETTARINFO) reader, ByteView file)
{
    // The stream is a temporary and is gone after this statement, so the list is used without it.
    // A null list becomes empty bytes, which tests take as a refusal of the whole file.
    ArchiveEntryList* list = reader(MemoryStream({file.begin(), file.end()}).io());
    if (!list)
        return {};
    const auto* start = reinterpret_cast<const uint8_t*>(list);
    // Copies the 7 bytes of header and 60 for each entry in use, before the list is freed. Entries
    // allocated but not used are left out, as their contents are not compared.
    Bytes bytes(start, start + 7 + 60 * list->count);
    ScopedHostPool pool;
    pool.free(&pool, list);
    return bytes;
}

std::vector<std::string> sizesAndNames(decltype(GETTARINFO) reader, ByteView file)
{
    const Bytes bytes = listBytes(reader, file);
    std::vector<std::string> rows;
    // An entry begins with its size in four bytes, and its name fills the last 50 of its 60. A
    // refused file gives no rows, just like a list without entries.
    for (size_t offset = 7; offset < bytes.size(); offset += 60) {
        const ByteView entry = ByteView(bytes).subspan(offset, 60);
        rows.push_back(fmt::format("{} {}", ByteReader(entry).i32(), fieldText(asText(entry.subspan(10)))));
    }
    return rows;
}

/// Each member as the host sees it: its size and name as listed, then what extracting it gives.
template <typename Result>
CaseReader<std::vector<std::string>> archiveReader(const char* format, decltype(GETTARINFO) list,
                                                   Result (*extract)(IoObject*, int16_t, const char*))
{
    // Captures by copy, because the reading runs after archiveReader has returned. The type of the
    // result comes from the extract function, so one template serves both readers; each needs a
    // Done.
    return {.format = format, .read = [=](ByteView file) {
                std::vector<std::string> members = sizesAndNames(list, file);
                for (size_t index = 0; index < members.size(); ++index) {
                    // Without this, a member that writes nothing would seem to hold the data of
                    // the one before it.
                    std::filesystem::remove("out");
                    MemoryStream stream({file.begin(), file.end()});
                    const bool done = extract(stream.io(), int16_t(index), "out") == Result::Done;
                    members[index] += done ? ": " + textOf("out") : ": (failed)";
                }
                return members;
            }};
}

TEST(TarReader, ListsByteForByte)
{
    // The time field is octal: 1,110,204,540 seconds after 1970 began, which is 2005-03-07 14:09
    // UTC. The name has two letters, and 48 zeros fill its field up to 50.
    EXPECT_EQ(listBytes(GETTARINFO, tarFile({{.name = "ab", .data = "xyz", .timeField = "10213060174"}})),
              ByteWriter().bytes(fromHex("0100 1E00 0200 05 03000000 6900 03 07 0E 09 6162")).fill(48).data());

    // Count and capacity, low byte first. The capacity starts at 30 and doubles, but grows by 100
    // at most: 30, 60, 120, 220 and so on, which makes 1020 for 1001 members. Most of the counts
    // are one more than an earlier capacity holds.
    const std::pair<int, const char*> growth[] = {
        {30, "1E00 1E00"}, {31, "1F00 3C00"}, {91, "5B00 7800"}, {121, "7900 DC00"}, {1001, "E803 FC03"}};
    for (const auto& [members, countAndCapacity] : growth) {
        Bytes list = listBytes(GETTARINFO, tarFile(std::vector<TarMember>(members, {"a", ""})));
        // Keeps the two numbers and drops the rest of the header and the entries.
        list.resize(4);
        EXPECT_EQ(list, fromHex(countAndCapacity));
    }
}

READER_CASES(TarReader, WalksBySizes, "tar")
{
    const std::string fifty(50, 'f');
    // 513 bytes need a second block, a size of blanks counts as 0, and the last name fills all 100
    // bytes of its field with no zero at the end. That name is too long for the list, which shows
    // "..." and its last 47 letters.
    const Bytes archive = tarFile({{fifty, std::string(513, 'x')},
                                   {"blank/", "", "           "},
                                   {std::string(53, 'a') + fifty.substr(3), "xyz"}});
    EXPECT_THAT(sizesAndNames(GETTARINFO, archive), ElementsAre("513 " + fifty, "0 blank/", "3 ..." + fifty.substr(3)));
    // An index outside the list is no failure but yields no data. The valid index goes last, since
    // the file it writes would hide that.
    for (const int16_t index : {-1, 3, 2}) {
        EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), index, "out"), TarResult::Done);
        EXPECT_EQ(textOf("out"), index == 2 ? "xyz" : "");
    }
    // As signed 32-bit numbers, the first is 2^32 - 512 and so becomes -512, a step backwards; the
    // second is the largest there is and overflows when rounded up to a block. One such member
    // makes the reader refuse the whole archive, although "a" in front of it is sound.
    for (const char* size : {"37777777000", "17777777777", "-1000"})
        EXPECT_THAT(listBytes(GETTARINFO, tarFile({{"a", ""}, {"b", "", size}})), IsEmpty()) << size;
    expectReadings(
        archiveReader("tar", GETTARINFO, GETTARFILE),
        {
            {archive,
             {"513 " + fifty + ": " + std::string(513, 'x'), "0 blank/: ", "3 ..." + fifty.substr(3) + ": xyz"}},
            {tarFile({{"a", ""}, {"b", "", "-1000"}}), {}, "a member's size is negative"},
        });
}

TEST(TarReader, TakesNamesAndSizesFromTheRecordsThatDescribeAMember)
{
    const std::string longName = std::string(140, 'd') + "/file.text";
    // A header's name field holds the first 100 of the 150 letters, so the whole name can only
    // come from the records.
    const std::string cut = longName.substr(0, 100), listed = "..." + longName.substr(longName.size() - 47);
    const std::string pax = paxRecord("mtime", "1.5") + paxRecord("path", longName) + paxRecord("size", "5");
    // Records describe the next member and are not listed or counted themselves. The size record's
    // 5 wins over the header's 0, without which the walk would take the data for a header. The
    // long link target must leave the name "link" alone, and a prefix is joined to the name with a
    // slash.
    const Bytes archive = tarFile({
        {.name = "pax_global_header", .data = paxRecord("comment", "made here"), .type = 'g'},
        {.name = "PaxHeaders/file.text", .data = pax, .type = 'x'},
        {cut, "12345", "0"},
        {.name = "././@LongLink", .data = longName + '\0', .type = 'L'},
        {cut, "gnu"},
        {.name = "././@LongLink", .data = "target" + std::string(100, 't'), .type = 'K'},
        {.name = "link", .data = "", .type = '2'},
        {.name = "file", .data = "ustar", .prefix = "some/folder"},
        // Solaris writes its extended header as type X.
        {.name = "sun/PaxHeaders.81/sun", .data = paxRecord("path", "sun/rise"), .type = 'X'},
        {"sun/", ""},
    });
    EXPECT_THAT(sizesAndNames(GETTARINFO, archive),
                ElementsAre("5 " + listed, "3 " + listed, "0 link", "5 some/folder/file", "0 sun/rise"));
    // The indexes count listed members only, so 3 is the file with the prefix although it is the
    // eighth header in the archive.
    for (const auto& [index, data] : {std::pair(0, "12345"), {1, "gnu"}, {3, "ustar"}}) {
        EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), int16_t(index), "out"), TarResult::Done);
        EXPECT_EQ(textOf("out"), data);
    }
}

/// A file of 2,100 bytes of which four at its start and four at 1,996 are stored, in the old GNU form: its header holds
/// the first piece of the map, and a block of its own the second.
Bytes oldGnuSparse(std::string_view stored)
{
    // Each number takes 12 bytes, eleven octal digits and a zero, so a pair takes 24.
    const auto pair = [](int64_t offset, int64_t bytes) {
        return fmt::format("{:011o}", offset) + '\0' + fmt::format("{:011o}", bytes) + '\0';
    };
    TarHeader header, more;
    header.set(TarHeader::name, "sparse");
    // Counts the stored data alone, neither the second map block nor the holes. The map always
    // asks for eight bytes, so passing fewer makes a member whose map wants more than it has.
    header.set(TarHeader::size, fmt::format("{:11o} ", stored.size()));
    header.set(TarHeader::time, "0");
    header.set(TarHeader::type, "S");
    header.set(TarHeader::magic, {"ustar  \0", 8});
    header.set(TarHeader::sparseMap, pair(0, 4));
    // Says that another block of the map follows the header; the data starts only after that
    // block.
    header.set(TarHeader::sparseGoesOn, "\1");
    header.set(TarHeader::sparseFileSize, fmt::format("{:011o}", 2100));
    more.set(TarHeader::moreSparseMap, pair(1996, 4));
    ByteWriter out;
    out.text({header.block.data(), header.block.size()}).text({more.block.data(), more.block.size()}).text(stored);
    return out.fill(roundUp(out.position(), TarHeader::blockBytes) - out.position()).data();
}

TEST(TarReader, ExpandsSparseMembers)
{
    // The number of pairs, then offset and length of each: 0 and 4, 1996 and 4, and an empty piece
    // at 2100 that marks the end of the file.
    const std::string mapLines = "3\n0\n4\n1996\n4\n2100\n0\n";
    // Filled up to a whole block, as the data begins on the next one. Here the map is part of the
    // member's data, so the stored size is 512 + 8.
    const std::string map10 = mapLines + std::string(512 - mapLines.size(), '\0') + "headtail";
    const std::string pax00 = paxRecord("GNU.sparse.size", "2100") + paxRecord("GNU.sparse.numblocks", "2")
                              + paxRecord("GNU.sparse.offset", "0") + paxRecord("GNU.sparse.numbytes", "4")
                              + paxRecord("GNU.sparse.offset", "1996") + paxRecord("GNU.sparse.numbytes", "4")
                              + paxRecord("GNU.sparse.offset", "2100") + paxRecord("GNU.sparse.numbytes", "0");
    const std::string pax01 = paxRecord("GNU.sparse.size", "2100") + paxRecord("GNU.sparse.name", "sparse")
                              + paxRecord("GNU.sparse.map", "0,4,1996,4,2100,0");
    const std::string pax10 = paxRecord("GNU.sparse.major", "1") + paxRecord("GNU.sparse.minor", "0")
                              + paxRecord("GNU.sparse.name", "sparse") + paxRecord("GNU.sparse.realsize", "2100");
    // Follows the sparse member in each form, to show that the reader steps on by the stored size
    // and not by the expanded 2100 bytes. As tarFile writes no closing blocks, archives can simply
    // be joined.
    const Bytes next = tarFile({{"next", "after"}});
    const struct {
        const char* what;
        Bytes archive;
    } forms[] = {
        {"old GNU", ByteWriter().bytes(oldGnuSparse("headtail")).bytes(next).data()},
        {"pax 0.0", tarFile({{.name = "h", .data = pax00, .type = 'x'}, {"sparse", "headtail"}, {"next", "after"}})},
        {"pax 0.1",
         tarFile({{.name = "h", .data = pax01, .type = 'x'}, {"G.1/sparse", "headtail"}, {"next", "after"}})},
        {"pax 1.0", tarFile({{.name = "h", .data = pax10, .type = 'x'}, {"G.1/sparse", map10}, {"next", "after"}})},
    };
    // 4 + 1992 + 4 + 100 = 2100 bytes; the holes read as zeros, the last one included.
    const std::string expanded = "head" + std::string(1992, '\0') + "tail" + std::string(100, '\0');
    for (const auto& [what, archive] : forms) {
        SCOPED_TRACE(what);
        EXPECT_THAT(sizesAndNames(GETTARINFO, archive), ElementsAre("2100 sparse", "5 next"));
        EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), 0, "out"), TarResult::Done);
        EXPECT_TRUE(textOf("out") == expanded);
        EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), 1, "out"), TarResult::Done);
        EXPECT_EQ(textOf("out"), "after");
    }

    // A map that cannot be read, or that wants more than is stored, refuses its member alone.
    const Bytes spoiled[] = {
        tarFile({{.name = "h", .data = pax10, .type = 'x'}, {"G.1/sparse", "#!\n" + map10}, {"next", "after"}}),
        tarFile({{.name = "h", .data = pax01, .type = 'x'}, {"G.1/sparse", "headtai"}, {"next", "after"}}),
        ByteWriter().bytes(oldGnuSparse("head")).bytes(next).data(),
    };
    // The list does not depend on a usable map, so both members still appear. Extraction must fail
    // without leaving a file, and the next member must stay within reach.
    for (const Bytes& archive : spoiled) {
        std::filesystem::remove("out");
        EXPECT_THAT(sizesAndNames(GETTARINFO, archive), ElementsAre("2100 sparse", "5 next"));
        EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), 0, "out"), TarResult::Failed);
        EXPECT_FALSE(isRegularFile("out"));
        EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), 1, "out"), TarResult::Done);
        EXPECT_EQ(textOf("out"), "after");
    }
}

TEST(TarReader, FailsWhenTheMemberIsNotAllWritten)
{
    Bytes archive = tarFile({{"a", "abcdef"}});
    // /dev/full can be opened but refuses what is written to it, so the failure shows only in
    // writing.
    EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), 0, "/dev/full"), TarResult::Failed);
    // Leaves four of the six bytes. The call fails, yet the part that was there stays in the file,
    // unlike with a spoiled sparse member.
    archive.resize(512 + 4);
    EXPECT_EQ(GETTARFILE(MemoryStream(archive).io(), 0, "out"), TarResult::Failed);
    EXPECT_EQ(textOf("out"), "abcd");
}

UudResult decode(std::string_view text, int16_t index = 0, const char* output = "out")
{
    return GETUUDFILE(MemoryStream({text.begin(), text.end()}).io(), index, output);
}

READER_CASES(UudReader, FindsTheCompleteSectionsInMail, "uuencode")
{
    EXPECT_EQ(listBytes(GETUUDINFO, asBytes(uuSection("ab"))),
              ByteWriter().bytes(fromHex("0100 1E00 0200 03 03000000 FFFF FFFFFFFF 6162")).fill(48).data());

    // None of the first lines opens a section: a longer word, a begin without a name, an indented
    // one. A name ends at its first space, a line with a single space ends the data like a
    // backquote does, and "end " with a space after it does not close the last section, which is
    // therefore not listed.
    const std::string mail = "beginning\nbegin 644\n begin 644 no\n" + std::string(6165, 'x') + "\n"
                             + uuSection("one two") + uuSection("second", "#1&]G\n \n")
                             + "begin 644 open\n#0V%T\n`\nend \n";
    EXPECT_THAT(sizesAndNames(GETUUDINFO, asBytes(mail)), ElementsAre("3 one", "3 second"));
    // Asked for first, while no "out" exists: an index past the last section is Done but creates
    // no file.
    EXPECT_EQ(decode(mail, 3), UudResult::Done);
    EXPECT_FALSE(isRegularFile("out"));
    EXPECT_EQ(decode(mail, 1), UudResult::Done);
    EXPECT_EQ(textOf("out"), "Dog");
    // In the last case '&' announces six bytes, which take eight characters. The line has eight,
    // but seven of them are outside the alphabet, so it counts as text and the section is empty.
    expectReadings(archiveReader("uuencode", GETUUDINFO, GETUUDFILE),
                   {
                       {Bytes(mail.begin(), mail.end()), {"3 one: Cat", "3 second: Dog"}},
                       {ByteWriter().text("begin 644 a\n#0V%T\n").data(), {}},
                       {ByteWriter().text(uuSection("a", "&" + std::string(7, '\xE9') + "T\n")).data(), {"0 a: "}},
                   });
}

TEST(UudReader, DecodesWhatMailHasMangled)
{
    // Lines that are cut where the reader's look ahead ends, and one too long to keep whole.
    const std::string mangled[] = {"$0V%T````\n`\n",
                                   "$0V%T\r\n\r\n",
                                   "$0V%T    z\r\r\n",
                                   "#0V%T\r!\r",
                                   std::string(511, 'x') + "\r\r\n$0V%T\n",
                                   std::string(700, 'x') + "\n$0V%T\n"};
    // '$' announces four bytes, but most of these lines have characters for only three: what is
    // missing counts as zero. With lone carriage returns the fourth byte comes from a line of its
    // own, whose '!' announces one byte.
    for (const std::string& lines : mangled) {
        EXPECT_EQ(decode(uuSection("a", lines)), UudResult::Done);
        EXPECT_EQ(bytesOf("out"), fromHex("43 61 74 00")) << lines;
    }
    // No end line, with and without the empty line in front of it, and a new begin in place of the
    // end. The result tells of it, but what was decoded so far is kept.
    for (const char* cut :
         {"begin 644 a\n#0V%T\n", "begin 644 a\n#0V%T\n`\n", "begin 644 a\n#0V%T\nbegin 644 b\nend\n"}) {
        EXPECT_EQ(decode(cut), UudResult::EndsEarly) << cut;
        EXPECT_EQ(textOf("out"), "Cat");
    }
    EXPECT_EQ(decode(uuSection("a"), 0, "/dev/full"), UudResult::FileFailed);
    EXPECT_EQ(decode(uuSection("a"), 0, "missing/out"), UudResult::FileFailed);
}

TEST(UudReader, DecodesEveryLengthOfLineWithEitherLineEnd)
{
    // Every byte value, in sections of 1 to 100 bytes: the last line of each holds a count of its own. The mail in
    // front of them moves them over where the reader takes in the next piece of the file.
    std::string data;
    for (int i = 0; i < 100; ++i)
        data += char(i * 73 % 256);
    // Section n holds the first n bytes of the data and is named after n, so a mix-up of sections
    // shows in the size and in the name. The second file differs from the first only in its line
    // ends.
    makeFile("data", data);
    ASSERT_EQ(shell("{ seq 1 1100 | sed 's/^/Received: from relay /'; for n in $(seq 1 100); do head -c $n data | "
                    "uuencode s$n; done; } >lf.uue && sed 's/$/\r/' lf.uue >crlf.uue")
                  .exitCode,
              0);
    std::vector<std::string> listed;
    for (int size = 1; size <= 100; ++size)
        listed.push_back(fmt::format("{} s{}", size, size));
    for (const char* name : {"lf.uue", "crlf.uue"}) {
        const std::string text = textOf(name);
        EXPECT_EQ(sizesAndNames(GETUUDINFO, asBytes(text)), listed) << name;
        // Sections count from 0, so section 0 has one byte and section 99 all hundred.
        for (int16_t section = 0; section < 100; ++section) {
            EXPECT_EQ(decode(text, section), UudResult::Done);
            EXPECT_EQ(textOf("out"), data.substr(0, section + 1)) << name << " " << section;
        }
    }
}

READER_CASES(UudReader, JoinsThePartsOfAPosting, "uuencode")
{
    std::string data;
    // The pattern repeats after 251 bytes, not after a line's 45, so a lost or doubled line
    // changes the data.
    for (int i = 0; i < 3000; ++i)
        data += char(i * 7 % 251);
    makeFile("data", data);
    ASSERT_EQ(shell("uuencode data two.bin >whole.uue").exitCode, 0);
    const std::string whole = textOf("whole.uue");
    // Cuts just behind a line end, so that both parts consist of whole lines.
    const size_t half = whole.find('\n', whole.size() / 2) + 1;
    const std::string first = whole.substr(0, half), second = whole.substr(half);
    // What separates the parts must be skipped, though the section is still open. In the last one
    // 'D' announces 36 bytes, which take just the 48 characters that follow: the length fits, and
    // only the characters give it away.
    const std::string between[] = {
        "\n",
        "\n-- \nA. Poster, somewhere\n",
        "\n---- cut here ----\n\nFrom: a.poster@example.com\nSubject: two.bin (2/2)\nLines: 30\n\nBEGIN -- CUT HERE\n",
        // A line of the length that its first character gives, in letters of the upper half of Latin-1.
        "\nD" + std::string(48, '\xE9') + "\n",
    };
    std::vector<ReaderCase<std::vector<std::string>>> postings;
    for (const std::string& lines : between) {
        const std::string posting = fmt::format("Subject: two.bin (1/2)\n\n{}{}{}", first, lines, second);
        postings.push_back({Bytes(posting.begin(), posting.end()), {"3000 two.bin: " + data}});
    }
    expectReadings(archiveReader("uuencode", GETUUDINFO, GETUUDFILE), postings);
    // A character that no encoder writes, in a line of the right length, costs one byte and moves none.
    std::string damaged = whole;
    // Steps over nine line ends. The first line is the begin line, so the tenth is the ninth line
    // of data and holds bytes 360 to 404.
    size_t tenthLine = 0;
    for (int line = 1; line < 10; ++line)
        tenthLine = damaged.find('\n', tenthLine) + 1;
    damaged[tenthLine + 7] = '~';
    EXPECT_EQ(decode(damaged), UudResult::Done);
    const std::string decoded = textOf("out");
    constexpr size_t lineBytes = 45, damagedStart = 8 * lineBytes, damagedEnd = 9 * lineBytes;
    EXPECT_EQ(decoded.size(), data.size());
    EXPECT_TRUE(decoded.substr(0, damagedStart) == data.substr(0, damagedStart));
    EXPECT_TRUE(decoded.substr(damagedEnd) == data.substr(damagedEnd));
    EXPECT_THAT(sizesAndNames(GETUUDINFO, asBytes(damaged)), ElementsAre("3000 two.bin"));

    // The first part with only a signature after it: the section never ends, so it is not listed,
    // while extracting still reports that it ends early.
    const std::string cut = first + between[1];
    EXPECT_THAT(listBytes(GETUUDINFO, asBytes(cut)), IsEmpty());
    EXPECT_EQ(decode(cut), UudResult::EndsEarly);
    // Listed under the name of its begin line, a section that another one cuts short leaves no file.
    const Path file = makeFile("cut.uue", "begin 644 a\n#0V%T\n" + uuSection("b"));
    EXPECT_EQ(run({programPath("probe"), "list", file}).exitCode, 0);
    EXPECT_EQ(run({programPath("probe"), "extract", file, "0", "target"}).exitCode, 1);
    EXPECT_FALSE(isRegularFile("target"));
}

// Outside the function because the callback that counts captures nothing.
int closings = 0;

/// How often a call closes the host's stream, given one that opens or one that does not.
int closingsOf(ByteView file, bool opens, const std::function<void(IoObject*)>& call)
{
    MemoryStream stream({file.begin(), file.end()});
    stream.close = [](IoObject*) { return ++closings > 0; };
    if (!opens)
        stream.open = [](IoObject*) { return false; };
    // Set back before each call, so that a count belongs to one call alone.
    closings = 0;
    call(stream.io());
    return closings;
}

TEST(ArchiveReaders, CloseTheHostsStreamThatTheyOpened)
{
    const auto listed = [](decltype(GETTARINFO) reader) {
        return [reader](IoObject* stream) {
            ScopedHostPool pool;
            pool.free(&pool, reader(stream));
        };
    };
    // The cut copy lacks the last four bytes of the end record, so the reader has to give up after
    // it has opened the stream.
    const Bytes tar = tarFile({{"a", "xyz"}}), zip = zipFile({{"a", "xyz"}}), cutZip(zip.begin(), zip.end() - 4);
    // Kept in a variable because the view below only points into it.
    const std::string uuText = uuSection("a");
    const ByteView uu = asBytes(uuText);
    const std::tuple<std::string_view, ByteView, std::function<void(IoObject*)>, int> calls[] = {
        // The TAR reader leaves it open, but for the member that it took out.
        {"tar list", tar, listed(GETTARINFO), 0},
        {"tar member", tar, [](IoObject* stream) { GETTARFILE(stream, 0, "out"); }, 1},
        {"tar missing member", tar, [](IoObject* stream) { GETTARFILE(stream, 1, "out"); }, 0},
        {"zip list", zip, [](IoObject* stream) { GETZIPINFO(stream, std::array<char, 100>().data(), 100); }, 1},
        {"zip member", zip, [](IoObject* stream) { GETZIPFILE(stream, "a", "out"); }, 1},
        {"cut zip", cutZip, [](IoObject* stream) { GETZIPFILE(stream, "a", "out"); }, 1},
        {"uu list", uu, listed(GETUUDINFO), 1},
        {"uu member", uu, [](IoObject* stream) { GETUUDFILE(stream, 0, "out"); }, 1},
    };
    for (const auto& [name, file, call, closed] : calls) {
        EXPECT_EQ(closingsOf(file, true, call), closed) << name;
        // A stream that did not open must not be closed, whichever call was made.
        EXPECT_EQ(closingsOf(file, false, call), 0) << name;
    }
}

} // namespace
} // namespace glancer::test
