#pragma once

#include "include/detection.h"
#include "platform/files.h"

#include <memory>

namespace glancer::viewer {

/// A file on its way to a document. A temporary one is deleted when the last request or document lets go of it, so no
/// refusal and no failure can leave it behind.
class DocumentFile {
public:
    explicit DocumentFile(Path path, bool temporary = false);
    /// A file that is still to be written, such as a conversion's result. Whatever else turns up in the folder goes
    /// with it.
    explicit DocumentFile(Temporary folder, const Path& name = {});
    DocumentFile(const DocumentFile&) = delete;
    ~DocumentFile();

    const Path& path() const { return m_path; }
    bool isTemporary() const { return m_temporary; }
    bool remove() const;

private:
    Path m_path;
    bool m_temporary;
    std::optional<Temporary> m_folder;
};

using SharedFile = std::shared_ptr<const DocumentFile>;

/// Where a document comes from, as far as document management cares.
struct Origin {
    enum Source {
        Disk,
        OwnDialog, ///< the user turned from the system's selection to the viewer's own
        ManagementSystem,
    };

    Source source = Disk;
    std::string documentId;
};

struct DocumentRequest {
    /// No sound registry sends a file round this often, through converters and the helper library together.
    static constexpr int detourLimit = 16;

    SharedFile file;
    Origin origin;
    std::string memberName; ///< of a file that was taken out of an archive

    // What a conversion leaves behind.
    SharedFile requested;  ///< the file that the user asked for
    SharedFile keptSource; ///< the source of the step whose names the document bears
    std::string formatName;
    std::string viewerName;
    int detours = 0;

    static DocumentRequest of(Path path, bool temporary = false, Origin origin = {});
    /// Takes a temporary file over, and gives it the member's name, which applications and encodings go by.
    static DocumentRequest ofMember(const Path& extracted, std::string name);

    /// The file that the user knows of.
    const SharedFile& original() const { return requested ? requested : file; }
    /// What the user knows it as.
    Path knownName() const { return memberName.empty() ? original()->path() : Path(memberName); }
};

/// The record names the file by pointer, and is good for as long as the file is.
DetectionRecord detect(decltype(QBAUTODET)* detector, const DocumentFile& file);

} // namespace glancer::viewer
