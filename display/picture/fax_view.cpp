/*
 * Gives the picture view a fax's page size, zoom, print placement and menu, and leaves decoding
 * and painting to the base. The chosen aspect command decides trueInches(), on which the base's
 * layout rests, so a new choice runs arrange().
 */
#include "display/picture/picture_view.h"
#include "include/qbres.h"

namespace glancer::display {

FaxView::FaxView(ViewHost& host, const Source& source)
    : PictureView(host, source)
    , m_aspectCommand(qbres::CommandAspectByDocument)
{
    // The base constructor could not reach this override, so the fax zoom is set here.
    applyOptions();
}

void FaxView::applyOptions()
{
    setZoom(options().faxScaleMode, options().faxScalePercent);
}

int FaxView::contextMenu() const
{
    return qbres::FaxMenu;
}

std::optional<bool> FaxView::ownCommandState(int id) const
{
    if (id != qbres::CommandAspectDoubled && id != qbres::CommandAspectByScanlines
        && id != qbres::CommandAspectByDocument)
        return std::nullopt;
    return id == m_aspectCommand;
}

void FaxView::runOwnCommand(int id)
{
    m_aspectCommand = id;
    arrange();
}

void FaxView::setInverted(bool inverted)
{
    m_inverted = inverted;
    viewport()->update();
}

QSizeF FaxView::trueInches(const Page& page) const
{
    if (m_aspectCommand == qbres::CommandAspectByDocument)
        return page.inches;
    // At 1600 pixels over 8 inches a dot is 0.005 inch, so 1100 lines are 5.5 inches high, or 11
    // doubled.
    const double dot = page.inches.width() / page.pixels.width();
    return {page.inches.width(), page.pixels.height() * dot * (m_aspectCommand == qbres::CommandAspectDoubled ? 2 : 1)};
}

QSizeF FaxView::actualSize(const Page& page) const
{
    return trueInches(page) * logicalDpiX();
}

Placement FaxView::placement() const
{
    return {options().faxPrintMode, options().faxPrintPercent, options().faxHAlign, options().faxVAlign};
}

} // namespace glancer::display
