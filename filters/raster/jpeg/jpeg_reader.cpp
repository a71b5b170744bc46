#include "codec/streams.h"
#include "filters/raster/common/inner_reader.h"
#include "include/mrjpeg.h"

extern "C" StartReader STARTSRCGIF;

namespace glancer {
namespace {

Temporary temporaryFile()
{
    return Temporary::file("qb").value();
}

Temporary copyToFile(ByteReader& in)
{
    Temporary copy = temporaryFile();
    FileStream file(copy.path(), FileStream::Access::Write);
    while (!in.atEnd())
        require(writeTo(file, in.takeSome()), "the picture cannot be copied");
    require(file.finish(), "the picture cannot be copied");
    return copy;
}

// MRJPEG makes a GIF file of the picture, and the GIF reader does the rest.
class JpegReader final : public Reader {
    PictureHeader readHeader(ByteReader& in) override
    {
        const bool hasPath = context->sourcePath && *context->sourcePath;
        const JpegResult result =
            JPEGDECODER(hasPath ? context->sourcePath : copyToFile(in).path().c_str(), m_gifFile.path().c_str());
        require(result == JpegResult::Done, "the picture cannot be decoded");
        return m_gif.emplace(STARTSRCGIF, m_gifStream.emplace(m_gifFile.path()), *context).header(ReaderTag::Jpeg);
    }

    void beginPage(ByteReader&, int page) override { m_gif->beginPage(page); }
    ObjectPtr nextObject(ByteReader&) override { return m_gif->nextObject(); }

    Temporary m_gifFile = temporaryFile();
    std::optional<FileStream> m_gifStream;
    std::optional<InnerReader> m_gif;
};

} // namespace
} // namespace glancer

GLANCER_READER_ENTRIES(glancer::JpegReader, STARTSRCJPG, GETJPGOBJECT, SHUTDOWNJPGSRC)
