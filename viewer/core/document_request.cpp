/*
 * Ties temporary files to the objects that use them, and builds requests around those files. The
 * last owner to let go deletes the file.
 */
#include "viewer/core/document_request.h"

#include "include/vapi.h"

#include <unistd.h>

namespace glancer::viewer {

DocumentFile::DocumentFile(Path path, bool temporary)
    : m_path(std::move(path))
    , m_temporary(temporary)
{
}

// A folder "/tmp/x1" without a name gives "/tmp/x1/x1.tmp". The path is computed before the folder
// is moved, because m_path is declared first.
DocumentFile::DocumentFile(Temporary folder, const Path& name)
    : m_path(folder.path() / (name.empty() ? folder.path().filename().concat(".tmp") : name))
    , m_temporary(true)
    , m_folder(std::move(folder))
{
}

DocumentFile::~DocumentFile()
{
    // The file goes first; m_folder is destroyed after this body.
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

DocumentRequest DocumentRequest::ofMember(const Path& extracted, std::string name)
{
    DocumentRequest request = of(extracted, true);
    if (auto folder = Temporary::directory(vapi::temporaryPrefix)) {
        auto named = std::make_shared<DocumentFile>(std::move(*folder), Path(name).filename());
        // If the rename fails, the request keeps the extracted file under its old name.
        if (::rename(extracted.c_str(), named->path().c_str()) == 0)
            request.file = std::move(named);
    }
    request.memberName = std::move(name);
    return request;
}

DetectionRecord detect(decltype(QBAUTODET)* detector, const DocumentFile& file)
{
    DetectionRecord record{.fileName = file.path().c_str()};
    record.documentClass = detector(&record);
    return record;
}

} // namespace glancer::viewer
