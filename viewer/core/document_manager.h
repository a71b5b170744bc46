#pragma once

#include "platform/module.h"
#include "viewer/core/odma.h"

#include <string>

namespace glancer::viewer {

/// The connection to a document management system. The viewer is registered for as long as it lives.
class DocumentManager {
public:
    struct Answer {
        int status;
        std::string text;
    };

    /// Null when the library is missing, lacks an entry or refuses us.
    static std::unique_ptr<DocumentManager> connect(const Path& library, WindowHandle mainWindow);
    DocumentManager(const DocumentManager&) = delete;
    ~DocumentManager();

    /// Lets the user choose a document; the text is its id.
    Answer select() const;
    /// The text is the path of the document's file.
    Answer open(const std::string& id) const;
    bool close(const std::string& id) const;
    std::optional<std::string> title(const std::string& id) const;
    void launch(const std::string& id) const;
    void saveAs(const std::string& id) const;
    void saveAsNewDocument() const;

private:
    DocumentManager(Module library, odma::Handle handle);

    void saveAs(const char* id, const char* format) const;

    Module m_library;
    odma::Handle m_handle;
};

} // namespace glancer::viewer
