#include "tests/support/pictures.h"

#include "codec/streams.h"
#include "filterkit/open_picture.h"
#include "include/mrifcnvt.h"

namespace glancer::test {

std::optional<Image> readImage(std::string_view format, ByteView file, PictureInfo* info)
{
    return guarded<std::optional<Image>>(std::nullopt, [&] {
        MemoryStream source({file.begin(), file.end()});
        OpenPicture picture(format, source, info);
        for (;;) {
            const ObjectPtr object = picture.next();
            require(object->type != OT_END, "there is no image");
            if (object->type == OT_RASTER)
                return Image(object->raster);
        }
    });
}

std::vector<Rgb> pixelsOf(const Image& image)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const ByteView row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(image.bitsPerPixel() == 24 ? Rgb{row[3 * x], row[3 * x + 1], row[3 * x + 2]}
                                                        : image.palette().at(pixelIndex(row, x, image.bitsPerPixel())));
        }
    }
    return pixels;
}

std::optional<Bytes> convert(const char* from, const char* to, ByteView file)
{
    MemoryStream source({file.begin(), file.end()});
    MemoryStream target;
    if (MRIFCONVERT(from, to, source.io(), target.io(), nullptr) != ConversionResult::Done)
        return std::nullopt;
    return target.bytes();
}

} // namespace glancer::test
