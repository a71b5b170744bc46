#include "codec/errors.h"
#include "codec/formats.h"
#include "codec/streams.h"
#include "filterkit/open_picture.h"
#include "include/mrifcnvt.h"
#include "tests/fuzz/fuzz.h"

namespace glancer::fuzz {

namespace {

/// The suite's own writers.
const std::vector<std::string> writers = [] {
    std::vector<std::string> names;
    for (const formats::Row& row : formats::rows) {
        if (row.writer.library && row.origin == formats::Origin::Suite)
            names.emplace_back(row.writer.name());
    }
    return names;
}();

/// A few bytes can rightly stand for a billion pixels, which take their time and show nothing that fewer would not.
constexpr int64_t mostPixels = 1 << 16;

/// Reads as a viewer does, up to the pixels' limit. False when that was reached.
bool readAll(OpenPicture& picture)
{
    int64_t pixels = 0;
    for (ObjectPtr object = picture.next(); object->type != OT_END; object = picture.next()) {
        if (object->type != OT_RASTER)
            continue;
        RasterBody& raster = object->raster;
        Bytes row(raster.bytesPerRow);
        for (int y = 0; y < raster.height; ++y) {
            if ((pixels += raster.width) > mostPixels)
                return false;
            if (raster.scanline(&raster, row.data()) == RasterBody::noRow)
                return true;
        }
    }
    return true;
}

void readAndConvert(const char* format, ByteView input)
{
    MemoryStream source({input.begin(), input.end()});
    {
        OpenPicture picture(format, source);
        if (!guarded(true, [&] { return readAll(picture); }))
            return;
        if (picture.restart(2) && !guarded(true, [&] { return readAll(picture); }))
            return;
    }
    MRVECONVERT(nullptr, nullptr, format, chosenBy(input, writers).c_str(), source.io(), "output", nullptr, nullptr);
}

} // namespace

Bytes written(const char* from, ByteView file, const char* to)
{
    require(MRIFCONVERT(from, to, asFile(file).c_str(), "output", nullptr) == ConversionResult::Done, "a seed is bad");
    return textFile(readFile("output").value());
}

Target pictureTarget(const char* format, std::vector<Bytes> seeds)
{
    return {format, std::bind_front(readAndConvert, format), std::move(seeds)};
}

} // namespace glancer::fuzz
