#pragma once

#include "platform/ui/templates.h"
#include "viewer/core/document_request.h"
#include "viewer/toolbar.h"

namespace glancer::viewer {

/// What the documents of one viewer share. It is read from the registry for the first of them, and goes with the last.
struct CGLDocTemplate {
    /// Throws a Fault without a menu or an icon. A faulty tool bar is reported, and stays empty.
    explicit CGLDocTemplate(std::string name);

    std::string viewerName;
    const std::vector<ui::MenuItem>* menu;
    QIcon icon;
    ToolbarLayout toolbar{.showsFields = true};
};

/// An open file.
struct CGLDoc : DocumentRequest {
    CGLDoc(DocumentRequest request, const DetectionRecord& record, std::shared_ptr<const CGLDocTemplate> ofTemplate);

    bool isManaged() const { return origin.source == Origin::ManagementSystem; }
    bool shows(const DocumentRequest& request) const;
    /// The same file has been asked for again. If it now counts as temporary, it must still last as long as we do.
    void absorb(const DocumentRequest& request);

    std::shared_ptr<const CGLDocTemplate> docTemplate;
    DetectionRecord detection;
    QString title;
    bool viewAsText = false;
    bool loaded = false;

private:
    std::vector<SharedFile> m_absorbed;
};

} // namespace glancer::viewer
