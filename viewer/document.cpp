/*
 * Builds what the documents of one viewer share, and the single document with its title and its
 * test for being the same file.
 */
#include "viewer/document.h"

#include "viewer/reports.h"

namespace glancer::viewer {

namespace {

QList<QIcon> loadViewerPictures(const ToolbarSpec& spec)
{
    try {
        return ToolbarLayout::loadPictures(spec);
    } catch (const Fault& cause) {
        // The detailed cause is reported here, because the caller gets only the general fault in
        // its place.
        ReportTaggedError(cause);
        throw faults::noViewerPictures;
    }
}

} // namespace

CGLDocTemplate::CGLDocTemplate(std::string name)
    : viewerName(std::move(name))
    , menu(orThrow(resources().menu(readRegNumber("FrameMenu", viewerName).value_or(0)), faults::noViewerMenu))
    , icon(resources().icon(*orThrow(readRegNumber("Icon", viewerName), faults::noViewerIcon)))
{
    // Menu and icon are fetched in the initialiser list, outside this guard, so their faults leave
    // the constructor while a tool bar fault does not.
    reportingFailures([this] {
        const ToolbarSpec spec = *orThrow(ToolbarSpec::read(viewerName), faults::noViewerToolbar);
        toolbar.setButtons(spec, loadViewerPictures(spec));
    });
}

CGLDoc::CGLDoc(DocumentRequest request, const DetectionRecord& record, std::shared_ptr<const CGLDocTemplate> ofTemplate)
    : DocumentRequest(std::move(request))
    , docTemplate(std::move(ofTemplate))
    , detection(record)
    , title(ui::toQt(knownName().filename().native()))
{
    if (!requested)
        title = title.toUpper();
}

bool CGLDoc::shows(const DocumentRequest& request) const
{
    // The requested paths decide only if both sides have one; otherwise the files actually opened
    // are compared.
    if (requested && request.requested)
        return requested->path() == request.requested->path();
    return file->path() == request.file->path();
}

void CGLDoc::absorb(const DocumentRequest& request)
{
    m_absorbed.push_back(request.original());
}

} // namespace glancer::viewer
