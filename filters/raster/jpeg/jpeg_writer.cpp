#include "codec/byte_reader.h"
#include "codec/streams.h"
#include "filterkit/open_picture.h"
#include "filterkit/writer.h"
#include "include/mrjpeg.h"

extern "C" StartWriter STARTTRGGIF;

namespace glancer {
namespace {

Temporary temporaryFile()
{
    return Temporary::file("qbs").value();
}

// The GIF writer makes a file of the picture, which MRJPEG encodes. That happens as soon as the file is complete, while
// a failure can still be reported.
class JpegWriter final : public Writer {
    TargetFormat targetFormat() const override { return {WriterTag::Jpeg, FilterFormatId::Gif}; }

    void begin(ByteWriter&) override
    {
        require(context->targetPath != nullptr, "the target has no name");
        m_gif.reset(STARTTRGGIF(&m_gifStream, context, progress));
        require(m_gif != nullptr, "the temporary file cannot be written");
    }

    PutResult write(ByteWriter& out, GraphicObject& object) override
    {
        // The GIF writer deletes what it is given, and so does our caller.
        ObjectPtr handedOver = makeObject(object.type);
        std::swap(*handedOver, object);
        const PutResult result = m_gif->put(m_gif.get(), handedOver.release());
        if (result == PutResult::Complete)
            encode(out);
        return result;
    }

    void encode(ByteWriter& out)
    {
        const Temporary encoded = temporaryFile();
        require(m_gifStream.finish()
                    && JPEGENCODER(m_gifFile.path().c_str(), encoded.path().c_str()) == JpegResult::Done,
                "the picture cannot be encoded");
        FileStream file(encoded.path());
        for (ByteReader in(file); !in.atEnd();)
            out.bytes(in.takeSome());
    }

    Temporary m_gifFile = temporaryFile();
    FileStream m_gifStream{m_gifFile.path(), FileStream::Access::Write};
    WriterPtr m_gif;
};

} // namespace
} // namespace glancer

GLANCER_WRITER_ENTRIES(glancer::JpegWriter, STARTTRGJPG, PUTJPGOBJECT, SHUTDOWNJPGTRG)
