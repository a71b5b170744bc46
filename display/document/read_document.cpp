/*
 * Drives a document reader through its table of functions and gathers what it yields into a
 * Document. ReaderHost opens a context, reads the body, and then the margin texts and pictures
 * that the body names. It hands the reader its own address, and answer uses that to collect fonts
 * and stream procedures while the reader works. The context and the file stay open for the host's
 * lifetime, since margin texts and stored pictures are fetched after the body.
 */
#include "display/document/read_document.h"

#include "codec/charsets.h"
#include "codec/streams.h"
#include "display/document/story_builder.h"
#include "include/document_reader.h"
#include "platform/module.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <functional>

namespace glancer::document {

namespace {

/// The name comes from the document, so only its last component is believed. DOS ignored its case.
std::optional<Path> findBeside(const Path& document, std::string_view name)
{
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept. "C:\ART\LOGO.PCX" becomes "LOGO.PCX".
    const std::string last = toUtf8(name.substr(name.find_last_of("/\\:") + 1));
    // Where the file system minds case, a name in mixed case is found only if the document spells
    // it the same way.
    for (const std::string& spelling : {last, toLower(last), toUpper(last)}) {
        if (Path file = document.parent_path() / spelling; isRegularFile(file))
            return file;
    }
    return {};
}

class ReaderHost {
public:
    ReaderHost(const Path& file, const ReaderInterface& reader);
    ~ReaderHost() { m_reader.freeContext(m_context); }

    Document read();

private:
    static int16_t answer(void* hostData, ReaderRequest request, intptr_t parameter);
    int16_t fontNumber(std::string_view face);
    Story readStory(const std::function<bool(int bytes, int percent)>& wantsMore);
    void readMarginText(FieldKind kind, int16_t number);
    void findPictures(const Story& story);
    Bytes readStoredPicture(std::string name);

    Path m_path;
    // Must be declared before m_pictureAllowance, which starts out as this file's size.
    FileStream m_file;
    ReaderInterface m_reader;
    ReaderContextHandle m_context = 0;
    IoObject m_subStreamProcs{};
    /// Stored pictures never outweigh their file, unless it lies about them.
    int64_t m_pictureAllowance;
    Document m_document;
};

ReaderHost::ReaderHost(const Path& file, const ReaderInterface& reader)
    : m_path(file)
    , m_file(file)
    , m_reader(reader)
    , m_pictureAllowance(m_file.byteCount())
{
    // A throw here skips the destructor, so no context is freed that was never allocated.
    require(bool(m_file), "the file cannot be opened");
    int16_t flag = 0;
    // The reader is given this address, so the host must stay where it is while the context lives.
    // All members are built by now, so answer can already be called from within this call.
    m_context = m_reader.allocateContext(this, answer, &flag, 0);
}

int16_t ReaderHost::answer(void* hostData, ReaderRequest request, intptr_t parameter)
{
    ReaderHost& host = *static_cast<ReaderHost*>(hostData);
    if (request == ReaderRequest::SubStreamProcs)
        host.m_subStreamProcs = *reinterpret_cast<const IoObject*>(parameter);
    if (request != ReaderRequest::Font)
        return 0;
    // An exception must not escape into the reader that called, so a failure is answered with 0.
    // Adding 1 keeps the first face, number 0, apart from that.
    return guarded<int16_t>(0, [&] {
        return narrow<int16_t>(host.fontNumber(fieldText(reinterpret_cast<const LogFont*>(parameter)->faceName)) + 1);
    });
}

int16_t ReaderHost::fontNumber(std::string_view face)
{
    std::vector<std::string>& faces = m_document.faces;
    const auto number = std::ranges::find(faces, face) - faces.begin();
    if (number == std::ssize(faces))
        faces.emplace_back(face);
    return narrow<int16_t>(number);
}

Document ReaderHost::read()
{
    require(m_reader.initDoc(m_context, 0, narrow<int32_t>(m_file.byteCount()), m_file.io()),
            "the reader refuses the document");
    // The body comes first, because its blocks tell which margin texts to read.
    m_document.body = readStory([](int, int percent) { return percent < 100; });
    findPictures(m_document.body);
    for (const Block& block : m_document.body) {
        if (const auto* page = std::get_if<PageChange>(&block.content)) {
            readMarginText(FieldKind::Header, page->setup.header);
            readMarginText(FieldKind::Footer, page->setup.footer);
        } else if (const auto* text = std::get_if<MarginTextChange>(&block.content)) {
            readMarginText(text->kind, text->number);
        }
    }
    return std::move(m_document);
}

Story ReaderHost::readStory(const std::function<bool(int bytes, int percent)>& wantsMore)
{
    StoryBuilder builder;
    // The builder stands outside the guarded part, so when a fill or an item fails, what was read
    // before is still finished and returned, and the document is marked as damaged.
    m_document.damaged |= guarded(true, [&] {
        std::array<uint8_t, readerBufferBytes> buffer;
        for (bool more = true; more;) {
            uint16_t count = 0;
            int16_t percent = 0;
            require(m_reader.fill4KbBuffer(m_context, buffer.data(), &count, &percent), "the document is damaged");
            // Each fill must end on a whole item, as the builder carries no partial one over to
            // the next.
            builder.add(ByteView(buffer).first(count));
            more = wantsMore(count, percent);
        }
        return false;
    });
    return builder.finish();
}

void ReaderHost::readMarginText(FieldKind kind, int16_t number)
{
    const bool header = kind == FieldKind::Header;
    // Headers and footers are kept under their number alone, and a text that several page changes
    // name is read only once.
    if (number == noText || m_document.marginTexts.contains(number))
        return;
    if (!(header ? m_reader.openHeader : m_reader.openFooter)(m_context, number))
        return;
    // The assignment yields the stored story, which is then searched for pictures of its own. A
    // margin text ends with an empty fill, not at a percentage.
    findPictures(m_document.marginTexts[number] = readStory([](int bytes, int) { return bytes > 0; }));
    (header ? m_reader.closeHeader : m_reader.closeFooter)(m_context);
}

void ReaderHost::findPictures(const Story& story)
{
    forEachParagraph(story, [&](const Paragraph& paragraph) {
        for (const Run& run : paragraph.runs) {
            const auto* picture = std::get_if<Picture>(&run.content);
            if (!picture)
                continue;
            if (picture->source != PictureSource::Stored) {
                if (const auto file = findBeside(m_path, picture->name))
                    m_document.pictureFiles[picture->name] = *file;
            } else if (!m_document.storedPictures.contains(picture->name)) {
                // A failed read is stored too, as empty bytes, so the same picture is not tried
                // again.
                m_document.storedPictures[picture->name] = readStoredPicture(picture->name);
            }
        }
    });
}

/// Empty when it cannot be read.
Bytes ReaderHost::readStoredPicture(std::string name)
{
    // A copy of the procedures the reader handed to answer, made into a request for one picture:
    // the buffer carries its name and the length carries the context. The name is a parameter by
    // value so that it can be pointed to as writable and outlives the stream.
    IoObject stream = m_subStreamProcs;
    stream.buffer = reinterpret_cast<uint8_t*>(name.data());
    stream.length = m_context;
    return guarded(Bytes(), [&] {
        const OpenedStream opened(stream);
        require(bool(opened), "a picture cannot be opened");
        ByteReader in(stream);
        // Checked before any bytes are read. In a file of 100 KB, a picture of 60 KB leaves 40, so
        // another of 50 is refused and comes out empty.
        require(in.size() <= m_pictureAllowance, "the pictures overlap");
        m_pictureAllowance -= in.size();
        return in.bytes(in.size());
    });
}

} // namespace

Document readDocument(const Path& file)
{
    // Must outlive the call below, which runs the reader's functions up to the freeing of its
    // context.
    const Module module = Module::load(aprd::fileName);
    auto* getInterface = module.entry<decltype(GETREADERINTERFACE)>(aprd::getInterfaceOrdinal);
    require(getInterface != nullptr, "the document reader cannot be loaded");
    ReaderInterface reader{};
    getInterface(&reader);
    return readDocument(file, reader);
}

Document readDocument(const Path& file, const ReaderInterface& reader)
{
    return ReaderHost(file, reader).read();
}

} // namespace glancer::document
