/*
 * Sends files held in memory through the real readers and the conversion driver, and turns their
 * failures into empty results that a test can compare. It also finds out which library reads a
 * format, by which a test program can prove that it has cases for all the readers on its list.
 */
#include "tests/support/pictures.h"

#include "codec/streams.h"
#include "filterkit/filter_table.h"
#include "filterkit/open_picture.h"
#include "include/mrifcnvt.h"
#include "platform/text.h"
#include "tests/support/reader_cases.h"

namespace glancer::test {

std::optional<Image> readImage(std::string_view format, ByteView file, PictureInfo* info)
{
    // Whatever throws inside, a refusal, a failing reader or a picture without a raster, ends as
    // nothing.
    return guarded<std::optional<Image>>(std::nullopt, [&] {
        MemoryStream source({file.begin(), file.end()});
        OpenPicture picture(format, source, info);
        for (;;) {
            const ObjectPtr object = picture.next();
            require(object->type != OT_END, "there is no image");
            // The image is made while the picture and its source are still alive, as both go when
            // this returns.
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
            // At 24 bits a pixel takes three bytes, so pixel 2 is at bytes 6 to 8. At other depths
            // it is an index, and at() throws when the palette has no such entry.
            pixels.push_back(image.bitsPerPixel() == 24 ? Rgb{row[3 * x], row[3 * x + 1], row[3 * x + 2]}
                                                        : image.palette().at(pixelIndex(row, x, image.bitsPerPixel())));
        }
    }
    return pixels;
}

std::string readerLibrary(std::string_view format)
{
    std::string library;
    // Captures nothing, so that it can serve as a plain function pointer; the string comes in
    // through context instead.
    const auto noteName = [](void* context, const char* fileName, ModuleHandle*) {
        *static_cast<std::string*>(context) = fileName;
        return false;
    };
    loadReaderFilter(format, noteName, &library);
    return library;
}

void expectCasesOfEvery(std::string_view readerLibraries)
{
    std::set<std::string> covered;
    // Several formats may share a library; the set keeps it once, and one format with cases is
    // enough to cover it.
    for (const std::string& format : formatsWithCases())
        covered.insert(readerLibrary(format));
    for (const std::string_view library : words(readerLibraries))
        EXPECT_TRUE(covered.contains(std::string(library))) << library << " has no cases";
}

std::optional<Bytes> convert(const char* from, const char* to, ByteView file)
{
    MemoryStream source({file.begin(), file.end()});
    MemoryStream target;
    if (MRIFCONVERT(from, to, source.io(), target.io(), nullptr) != ConversionResult::Done)
        return std::nullopt;
    // Given only on success, so what a failed conversion had already written is dropped.
    return target.bytes();
}

} // namespace glancer::test
