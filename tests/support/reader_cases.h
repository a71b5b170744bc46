#pragma once

// Every reader's cases run one way: whole, cut, with bytes changed, and with little memory to spare.

#include "include/io_object.h"
#include "platform/complaint.h"
#include "tests/support/support.h"

#include <fmt/format.h>
#include <random>
#include <set>
#include <utility>

namespace glancer::test {

/// A file, what a reader makes of it (nothing when it refuses the file, or fails in it), and the complaint that the
/// reading leaves, as probe says it.
template <typename Shown>
struct ReaderCase {
    Bytes file;
    Shown shows;
    std::string_view complaint = "";
};

/// How one format's cases are read.
template <typename Shown>
struct CaseReader {
    std::string format;
    /// What the reader makes of a file; an empty value when it refuses it.
    std::function<Shown(ByteView)> read;
    /// What a cut file may show, given what the whole one does; anything when there is no such rule.
    std::function<bool(const Shown& whole, const Shown& cut)> cutHolds = {};
    /// A check after every reading, e.g. that the reader closed what it opened.
    std::function<void(const std::string& name)> afterEach = {};
};

/// Records that this program reads the cases of these formats, separated by blanks.
bool registerCases(std::string_view formats);
/// The formats whose cases this program reads.
const std::set<std::string>& formatsWithCases();

/// How many times the readers have opened the host's streams and not closed them again.
inline int openStreams = 0;

/// Has the stream count its opening and closing in openStreams. Every stream counted in one program has the same
/// procedures.
inline void countOpenings(IoObject& stream)
{
    static const auto open = stream.open;
    static const auto close = stream.close;
    stream.open = [](IoObject* self) {
        const bool opened = open(self);
        openStreams += opened ? 1 : 0;
        return opened;
    };
    stream.close = [](IoObject* self) {
        --openStreams;
        return close(self);
    };
}

/// An afterEach check: the reading closed every stream that it opened.
inline void closedEveryStream(const std::string& name)
{
    EXPECT_EQ(std::exchange(openStreams, 0), 0) << name << " leaves a stream open";
}

namespace cases {

constexpr size_t everyLengthUpTo = 600, lengthsBeyond = 200;
constexpr size_t spareBytes = 64 << 20;
constexpr std::array<unsigned, 4> changeSeeds{1, 2, 3, 4};

/// Every length up to a few hundred bytes, and a spread of lengths beyond.
inline std::vector<size_t> cutLengths(size_t size)
{
    std::vector<size_t> lengths;
    const size_t step = std::max<size_t>(1, size / lengthsBeyond);
    for (size_t length = 0; length < size; length += length < everyLengthUpTo ? 1 : step)
        lengths.push_back(length);
    return lengths;
}

/// A few bytes changed at places and to values that the seed picks.
inline Bytes changed(ByteView file, unsigned seed)
{
    std::minstd_rand random(seed);
    Bytes bytes(file.begin(), file.end());
    for (size_t change = 0; !bytes.empty() && change <= bytes.size() / 64; ++change)
        bytes[random() % bytes.size()] = uint8_t(random());
    return bytes;
}

} // namespace cases

template <typename Shown>
void expectReadings(const CaseReader<Shown>& reader, const std::vector<ReaderCase<Shown>>& table)
{
    ASSERT_FALSE(table.empty()) << reader.format << " has no cases";
    const auto after = [&](const std::string& name) {
        if (reader.afterEach)
            reader.afterEach(name);
    };
    for (const auto& each : table) {
        const std::string name = fmt::format("{} case {}", reader.format, &each - table.data());
        EXPECT_EQ(reader.read(each.file), each.shows) << name;
        EXPECT_EQ(lastComplaint(), each.complaint) << name;
        after(name);
        for (const size_t length : cases::cutLengths(each.file.size())) {
            const Shown cut = reader.read(ByteView(each.file).first(length));
            EXPECT_TRUE(!reader.cutHolds || cut == Shown() || reader.cutHolds(each.shows, cut))
                << name << " cut to " << length;
            after(fmt::format("{} cut to {}", name, length));
        }
        for (const unsigned seed : cases::changeSeeds) {
            reader.read(cases::changed(each.file, seed));
            after(fmt::format("{} changed from seed {}", name, seed));
        }
        if (ScarceMemory::isPossible()) {
            const ScarceMemory scarce(cases::spareBytes);
            EXPECT_EQ(reader.read(each.file), each.shows) << name << " with little memory";
        }
        after(name + " with little memory");
    }
}

} // namespace glancer::test

/// A test of the cases of some formats, which the program then knows to have.
#define READER_CASES(suite, name, formats)                                                                             \
    [[maybe_unused]] static const bool suite##_##name##_registered = glancer::test::registerCases(formats);            \
    TEST(suite, name)
