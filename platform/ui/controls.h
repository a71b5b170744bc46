#pragma once

#include "platform/ui/resources.h"

#include <QWidget>
#include <map>

namespace glancer::ui {

/// What the user did to a control. Changes that the program makes are not reported.
enum class Notice { Clicked, TextEdited, SelectionChanged, DoubleClicked };

/// The controls of a dialog or a page, by id. Asking a control that is missing, or of another kind, gives an empty
/// answer and changes nothing, so that one procedure can serve several templates. A control's object name is its id.
class Controls {
public:
    Controls() = default;
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;
    virtual ~Controls() = default;

    template <typename Widget = QWidget>
    Widget* control(int id) const
    {
        const auto found = m_controls.find(id);
        return found == m_controls.end() ? nullptr : dynamic_cast<Widget*>(found->second);
    }

    QString controlText(int id) const;
    void setControlText(int id, const QString& text);
    bool isChecked(int id) const;
    void setChecked(int id, bool checked = true);
    void enableControl(int id, bool enabled = true);
    void showControl(int id, bool shown = true);
    /// Selects an edit's text as well.
    void focusControl(int id);

    // For lists and combo boxes. An index counts the items as they are shown; -1 is none.
    QStringList items(int id) const;
    void setItems(int id, QStringList items);
    int currentItem(int id) const;
    void setCurrentItem(int id, int index);

    void on(int id, Notice notice, std::function<void()> handler);
    void onClick(int id, std::function<void()> handler) { on(id, Notice::Clicked, std::move(handler)); }

protected:
    /// Makes the element the contents of `window`.
    void build(QWidget& window, const Element& content, const Resources& resources);
    /// Gets the notices that have no handler.
    virtual void unhandled(int /*id*/, Notice) {}
    void notify(int id, Notice notice);

private:
    class Builder;

    std::map<int, QWidget*> m_controls;
    std::map<std::pair<int, Notice>, std::function<void()>> m_handlers;
};

} // namespace glancer::ui
