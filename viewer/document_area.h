#pragma once

#include "viewer/view.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace glancer::viewer {

/// A document's window. It owns the document and its view.
class CGLMcw : public QMdiSubWindow {
public:
    CGLMcw(CGLDoc document, ViewContext& context, const std::function<void()>& onChange);
    ~CGLMcw() override;

    CGLDoc& document() { return m_document; }
    CGLView& view() { return *m_view; }

    /// Is called for the close box, which by itself does nothing.
    std::function<void()> onCloseRequest;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CGLDoc m_document;
    CGLView* m_view;
};

/// Whoever works with a document holds one of these, since the user can close it from inside any nested event loop.
using SharedFrame = std::shared_ptr<CGLMcw>;

class DocumentArea : public QMdiArea {
public:
    /// `onActivation` is called when another document, or none, has become the active one.
    explicit DocumentArea(std::function<void()> onActivation);
    ~DocumentArea() override;

    /// In the order in which they were opened.
    const std::vector<SharedFrame>& frames() const { return m_frames; }
    /// It stays the active one while another program has the focus. Null without documents.
    const SharedFrame& active() const { return m_active; }

    void add(const SharedFrame& frame);
    /// False when the frame is gone already.
    bool remove(const SharedFrame& frame);
    void activate(const SharedFrame& frame);

    void arrange(WindowArrangement arrangement);
    void arrangeIcons();

private:
    void noteActive(const QMdiSubWindow* window);

    std::function<void()> m_onActivation;
    std::vector<SharedFrame> m_frames;
    SharedFrame m_active;
};

/// The text as a window's title, in which Qt would take "[*]" for a placeholder.
QString asTitle(QString text);

} // namespace glancer::viewer
