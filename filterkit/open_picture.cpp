/*
 * Loads the reader filter of a format, starts it on a stream and hands out its objects one by one.
 * Both constructors end in start(), which leaves the module and the reader in the members that
 * next() uses. A filter reports failure as null, and errno then separates memory that ran out,
 * thrown as std::bad_alloc, from a file that is bad.
 */
#include "filterkit/open_picture.h"

#include "filterkit/filter_table.h"

namespace glancer {

ReaderPtr startReader(const Module& filter, IoObject& source, ConversionContext& context)
{
    auto* start = filter.entry<StartReader>(filterStartOrdinal);
    return ReaderPtr(start ? start(&source, &context) : nullptr);
}

WriterPtr startWriter(const Module& filter, IoObject& target, ConversionContext& context, ProgressProc progress)
{
    auto* start = filter.entry<StartWriter>(filterStartOrdinal);
    return WriterPtr(start ? start(&target, &context, progress) : nullptr);
}

// Member order matters: the context's sourcePath points into m_path, and the reader, declared
// last, shuts down while module, context and stream still exist.
OpenPicture::OpenPicture(std::string_view format, const Path& file, PictureInfo* info)
    : m_path(file)
    , m_file(MRCREATEIOOBJECT(file.c_str(), "rb"))
    , m_context{.sourcePath = m_path.c_str(), .pictureInfo = info}
{
    require(bool(m_file), "the file cannot be opened");
    start(format, *m_file);
}

OpenPicture::OpenPicture(std::string_view format, IoObject& source, PictureInfo* info)
    : m_context{.pictureInfo = info}
{
    start(format, source);
}

void OpenPicture::start(std::string_view format, IoObject& source)
{
    m_filter = loadReaderFilter(format);
    require(bool(m_filter), "there is no reader for the format");
    // Cleared so that an old error is not taken for this call's.
    errno = 0;
    m_reader = startReader(m_filter, source, m_context);
    if (!m_reader && memoryRanOut())
        throw std::bad_alloc();
    require(bool(m_reader), "the reader refuses the file");
}

ObjectPtr OpenPicture::next()
{
    errno = 0;
    ObjectPtr object(m_reader->get(m_reader.get()));
    if (!object && memoryRanOut())
        throw std::bad_alloc();
    require(bool(object), "the picture is damaged");
    return object;
}

} // namespace glancer
