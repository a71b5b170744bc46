#pragma once

// A kind of document is a View, and whichever of the abilities below it has. The engine window speaks the protocol; a
// view knows nothing of it.

#include "display/printing.h"
#include "display/search.h"
#include "display/source.h"
#include "include/vapi.h"
#include "platform/ui/resources.h"

#include <QWidget>
#include <memory>

namespace glancer::display {

/// What the engine window does for its view.
class ViewHost {
public:
    virtual const ViewerOptions& options() const = 0;
    virtual const ui::Resources& resources() const = 0;
    /// For the page counter, from 1. A name goes into the window's title.
    virtual void showPage(int page, int pageCount, const QString& name = {}) = 0;
    /// A line above the view. Without a text it says that the file is not valid.
    virtual void showProblem(const QString& text = {}) = 0;
    /// Has the viewer open the file as another document.
    virtual void viewMember(Temporary file, const std::string& title) = 0;

protected:
    ~ViewHost() = default;
};

/// Its constructor takes (ViewHost&, const Source&), both of which outlive it, and throws when nothing can be shown.
class View {
public:
    virtual ~View() = default;

    /// Mostly the view itself.
    virtual QWidget& widget() = 0;
    /// Does a few milliseconds of loading and returns the percentage done; it is called until that is 100. When it
    /// throws, what was loaded stays on show under a line that says so.
    virtual int loadMore() { return 100; }
    /// The host's options have changed.
    virtual void applyOptions() {}

    /// The id of the context menu; 0 for none.
    virtual int contextMenu() const { return 0; }
    /// For a command of that menu that is this kind's alone: whether it is checked. Nothing for any other command.
    virtual std::optional<bool> ownCommandState(int /*id*/) const { return std::nullopt; }
    virtual void runOwnCommand(int /*id*/) {}
};

struct Copyable {
    virtual ~Copyable() = default;
    virtual bool canCopy() const { return true; }
    virtual void copy() = 0;
};

struct Searchable {
    virtual ~Searchable() = default;
    virtual QString selectedText() const = 0;
    /// Selects and shows the next match beyond the selection. It does not wrap round.
    virtual bool findNext(const Search& search) = 0;
};

/// Sheets of a workbook, or pages of a fax.
struct Paged {
    virtual ~Paged() = default;
    virtual int pageCount() const = 0;
    /// From 0.
    virtual int currentPage() const = 0;
    virtual void goToPage(int page) = 0;
    virtual QString pageName() const { return {}; }
};

struct Zoomable {
    virtual ~Zoomable() = default;
    virtual bool canZoom() const { return true; }
    /// A percentage, vapi::ZoomPageWidth or vapi::ZoomWholePage.
    virtual int zoom() const = 0;
    virtual void setZoom(int zoom) = 0;
};

struct Rotatable {
    virtual ~Rotatable() = default;
    /// Degrees clockwise.
    virtual int angle() const = 0;
    virtual void setAngle(int angle) = 0;
};

struct Invertible {
    virtual ~Invertible() = default;
    virtual bool isInverted() const = 0;
    virtual void setInverted(bool inverted) = 0;
};

struct Reflowable {
    virtual ~Reflowable() = default;
    virtual TextMode textMode() const = 0;
    virtual void setTextMode(TextMode mode) = 0;
};

struct Stretchable {
    virtual ~Stretchable() = default;
    virtual bool keepsAspect() const = 0;
    virtual void setKeepsAspect(bool keep) = 0;
};

struct Uncompressible {
    virtual ~Uncompressible() = default;
    virtual bool canUncompress() const = 0;
    virtual void uncompress() = 0;
};

/// What lies around a page or a picture.
inline const QColor deskColor{0x80, 0x84, 0x8A};

/// The view for the file's kind. Throws when there is none, or it refuses the file.
std::unique_ptr<View> openView(ViewHost& host, const Source& source);

} // namespace glancer::display
