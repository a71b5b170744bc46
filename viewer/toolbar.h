#pragma once

#include "viewer/core/settings.h"

#include <QIcon>
#include <QToolBar>

class QLabel;

namespace glancer::viewer {

struct ToolbarLayout {
    std::vector<int> commands;
    QList<QIcon> pictures; ///< one for each command that is no separator
    bool showsFields = false;

    /// Both throw a Fault.
    static QList<QIcon> loadPictures(const ToolbarSpec& spec);
    void setButtons(const ToolbarSpec& spec, QList<QIcon> buttonPictures);
};

/// The buttons of the active viewer, then the page counter and the format's name. Each button's data is its command.
class CGLToolBar : public QToolBar {
public:
    explicit CGLToolBar(std::function<void(int command)> onCommand);

    void SwitchToolbar(const ToolbarLayout& layout);
    void setFields(const QString& pageCounter, const QString& formatName);
    const QList<QAction*>& buttons() const { return m_buttons; }

    /// Keeps the window wide enough for the fields, which would otherwise vanish into the overflow.
    QSize minimumSizeHint() const override;

private:
    QLabel* addField(const QString& name);

    std::function<void(int)> m_onCommand;
    QList<QAction*> m_buttons;
    QLabel* m_pageField;
    QLabel* m_formatField;
    QList<QAction*> m_fields;
};

} // namespace glancer::viewer
