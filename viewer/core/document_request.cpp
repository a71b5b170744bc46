#include "viewer/core/document_request.h"

#include <unistd.h>

namespace glancer::viewer {

DocumentFile::DocumentFile(Path path, bool temporary)
    : m_path(std::move(path))
    , m_temporary(temporary)
{
}

DocumentFile::DocumentFile(Temporary folder)
    : m_path(folder.path() / (folder.path().filename().native() + ".tmp"))
    , m_temporary(true)
    , m_folder(std::move(folder))
{
}

DocumentFile::~DocumentFile()
{
    if (m_temporary)
        remove();
}

bool DocumentFile::remove() const
{
    return ::unlink(m_path.c_str()) == 0;
}

DocumentRequest DocumentRequest::of(Path path, bool temporary, Origin origin)
{
    return {std::make_shared<DocumentFile>(std::move(path), temporary), std::move(origin)};
}

DetectionRecord detect(decltype(QBAUTODET)* detector, const DocumentFile& file)
{
    DetectionRecord record{.fileName = file.path().c_str()};
    record.documentClass = detector(&record);
    return record;
}

} // namespace glancer::viewer
