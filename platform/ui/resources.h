#pragma once

#include "include/module_exports.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/templates.h"

#include <QIcon>
#include <fmt/printf.h>
#include <functional>

class QAction;
class QWidget;

namespace glancer::ui {

/// What a resource module holds, by id. It is a cheap view: copy it freely. A missing string or icon is an empty one.
class Resources {
public:
    Resources() = default;
    explicit Resources(const ResourceTable& table)
        : m_table(&table)
    {
    }
    explicit Resources(ModuleHandle module);

    explicit operator bool() const { return m_table; }

    std::string text(int id) const;
    QString string(int id) const { return toQt(text(id)); }

    /// The string as a printf format.
    template <typename... Arguments>
    QString format(int id, const Arguments&... arguments) const
    {
        return toQt(fmt::sprintf(text(id), arguments...));
    }

    /// A string of the form "Pictures|*.bmp;*.gif|All Files|*.*|", as QFileDialog::setNameFilters() wants it.
    QStringList nameFilters(int id) const;

    QIcon icon(int id) const;
    /// A tool bar's pictures.
    QList<QIcon> iconStrip(int id) const;
    /// These two are null for an unknown id.
    const DialogTemplate* dialog(int id) const;
    const std::vector<MenuItem>* menu(int id) const;

private:
    const ResourceTable* m_table = nullptr;
};

/// Appends the items to a QMenuBar or a QMenu. Each action's data is its id.
void fillMenu(QWidget& menu, const std::vector<MenuItem>& items, const std::function<void(int id)>& onCommand);
/// Searches the popups too. Null when there is none.
QAction* findAction(const QWidget& menu, int id);

} // namespace glancer::ui
