#pragma once

#include "codec/streams.h"
#include "filterkit/open_picture.h"
#include "filters/raster/tests/raster_files.h"
#include "tests/support/pictures.h"
#include "tests/support/reader_cases.h"

#include <fmt/format.h>
#include <random>

namespace glancer::test {

constexpr Rgb K = black, W = white, R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255};

/// None when the reader refuses the file, or fails in it.
inline std::vector<Rgb> pixelsIn(std::string_view format, ByteView file)
{
    const auto image = readImage(format, file);
    return image ? pixelsOf(*image) : std::vector<Rgb>();
}

/// The same for the bytes of the rows, from the top.
inline Bytes rowsIn(std::string_view format, ByteView file, PictureInfo* info = nullptr)
{
    ByteWriter rows;
    const auto image = readImage(format, file, info);
    for (int y = 0; image && y < image->height(); ++y)
        rows.bytes(image->row(y));
    return rows.data();
}

/// What a reader shows of a file that it refuses, or fails in.
const std::vector<Rgb> nothing;

template <typename File>
struct Shown {
    File file;
    std::vector<Rgb> shows;
    /// Why the reader refuses it, or fails in it, as probe says.
    std::string_view complaint = {};
};

/// A cut file is refused, or shows a picture of the whole one's size.
inline CaseReader<std::vector<Rgb>> pixelReader(const char* format)
{
    return {.format = format,
            .read = [=](ByteView file) { return pixelsIn(format, file); },
            .cutHolds = [](const auto& whole, const auto& cut) { return whole.empty() || cut.size() == whole.size(); }};
}

/// The same, by the bytes of the rows.
inline CaseReader<Bytes> rowReader(const char* format)
{
    return {.format = format,
            .read = [=](ByteView file) { return rowsIn(format, file); },
            .cutHolds = [](const auto& whole, const auto& cut) { return whole.empty() || cut.size() == whole.size(); }};
}

/// Reads each case through the harness, and converts each one that the reader refuses: the driver fails for the
/// reader's reason.
template <typename File>
void expectPixels(const char* format, const std::vector<Shown<File>>& table)
{
    std::vector<ReaderCase<std::vector<Rgb>>> cases;
    for (const auto& each : table) {
        cases.push_back({each.file.file(), each.shows, each.complaint});
        if (each.shows.empty()) {
            EXPECT_FALSE(convert(format, "bmp", cases.back().file)) << format << " case " << cases.size() - 1;
            EXPECT_EQ(lastComplaint(), each.complaint) << format << " case " << cases.size() - 1 << " converted";
        }
    }
    expectReadings(pixelReader(format), cases);
}

/// Runs of many lengths, in so many colours. The first two are black and white.
inline std::vector<Rgb> randomRuns(size_t count, unsigned colors)
{
    std::minstd_rand random;
    std::vector<Rgb> pixels;
    while (pixels.size() < count) {
        const unsigned color = random() % colors;
        pixels.insert(pixels.end(), 1 + random() % (random() % 8 ? 4 : 150),
                      color == 1 ? W : Rgb{uint8_t(color * 3), uint8_t(color * 7), uint8_t(color / 2)});
    }
    pixels.resize(count);
    return pixels;
}

inline std::string portablePixmap(int width, const std::vector<Rgb>& pixels)
{
    std::string file = fmt::format("P6\n{} {}\n255\n", width, pixels.size() / width);
    for (const Rgb& pixel : pixels)
        file += {char(pixel.red), char(pixel.green), char(pixel.blue)};
    return file;
}

/// What independent tools put out.
inline Bytes madeBy(const std::string& line)
{
    const RunResult result = shell("(" + line + ") >made");
    EXPECT_EQ(result.exitCode, 0) << line << '\n' << result.errors;
    return bytesOf("made");
}

} // namespace glancer::test
