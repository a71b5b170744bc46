#pragma once

#include "filterkit/objects.h"
#include "include/filter.h"
#include "platform/module.h"

namespace glancer {

struct FilterShutdown {
    void operator()(ReaderHandle* reader) const { reader->shutdown(reader); }
    void operator()(WriterHandle* writer) const { writer->shutdown(writer); }
};

using ReaderPtr = std::unique_ptr<ReaderHandle, FilterShutdown>;
using WriterPtr = std::unique_ptr<WriterHandle, FilterShutdown>;

/// Null when the module is, or the filter refuses.
ReaderPtr startReader(const Module& filter, IoObject& source, ConversionContext& context);
WriterPtr startWriter(const Module& filter, IoObject& target, ConversionContext& context,
                      ProgressProc progress = nullptr);

/// A picture with its reader filter started, for those who want the objects themselves and no conversion.
class OpenPicture {
public:
    /// These throw a FormatError when there is no such file or reader, or the reader refuses the file.
    OpenPicture(std::string_view format, const Path& file, PictureInfo* info = nullptr);
    OpenPicture(std::string_view format, IoObject& source, PictureInfo* info = nullptr);
    OpenPicture(const OpenPicture&) = delete;
    OpenPicture& operator=(const OpenPicture&) = delete;

    const ConversionContext& context() const { return m_context; }
    /// Throws when the reader fails. A raster object's rows must be pulled before the next call.
    ObjectPtr next();
    bool restart(int page) { return m_reader->restart(m_reader.get(), int16_t(page)); }

private:
    void start(std::string_view format, IoObject& source);

    Path m_path;
    Owned<IoObject> m_file;
    Module m_filter;
    ConversionContext m_context;
    ReaderPtr m_reader;
};

} // namespace glancer
