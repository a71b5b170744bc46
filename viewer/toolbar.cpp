/*
 * Builds the tool bar and exchanges its buttons when another viewer becomes active. A
 * ToolbarLayout pairs commands with pictures and refuses a strip that is empty, damaged or too
 * short. SwitchToolbar() turns such a layout into actions placed before the two fields, which stay
 * for the life of the bar. A click reports the command number through the callback given to the
 * constructor.
 */
#include "viewer/toolbar.h"

#include "viewer/reports.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace glancer::viewer {

QList<QIcon> ToolbarLayout::loadPictures(const ToolbarSpec& spec)
{
    QList<QIcon> strip = resources().iconStrip(spec.pictures);
    if (strip.empty())
        throw faults::noToolbarPictures;
    if (std::ranges::any_of(strip, &QIcon::isNull))
        throw faults::badToolbarPictures;
    return strip;
}

void ToolbarLayout::setButtons(const ToolbarSpec& spec, QList<QIcon> buttonPictures)
{
    // Separators take no picture: five commands with one separator need four. Spare pictures are
    // accepted. The check comes before the assignments, so a layout that is refused keeps its old
    // contents.
    if (std::ssize(spec.commands) - std::ranges::count(spec.commands, ToolbarSpec::separator) > buttonPictures.size())
        throw faults::buttonsNotSet;
    commands = spec.commands;
    pictures = std::move(buttonPictures);
}

// The order of the members matters: actions() is read once both fields have been added and before
// there is a button, so m_fields holds exactly those two.
CGLToolBar::CGLToolBar(std::function<void(int)> onCommand)
    : m_onCommand(std::move(onCommand))
    , m_pageField(addField("page"))
    , m_formatField(addField("format"))
    , m_fields(actions())
{
    setObjectName(QString::number(qbres::CommandToolbar));
    setMovable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QLabel* CGLToolBar::addField(const QString& name)
{
    const int gap = fontMetrics().height() / 2;
    auto* field = new QLabel;
    field->setObjectName(name);
    field->setTextFormat(Qt::PlainText);
    field->setAlignment(Qt::AlignCenter);
    field->setFrameStyle(int(QFrame::StyledPanel) | QFrame::Sunken);
    field->setMargin(gap / 2);

    // The cell around the label gives it a gap on its left that is not part of its frame.
    auto* cell = new QWidget;
    cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    (new QHBoxLayout(cell))->setContentsMargins(gap, 0, 0, 0);
    cell->layout()->addWidget(field);
    addWidget(cell);
    return field;
}

void CGLToolBar::SwitchToolbar(const ToolbarLayout& layout)
{
    // One of the old buttons may be the cause of the switch.
    for (QAction* button : std::exchange(m_buttons, {})) {
        removeAction(button);
        button->deleteLater();
    }

    auto picture = layout.pictures.begin();
    for (const int command : layout.commands) {
        // Takes what follows the first line break of the command's text, so "Opens a file\nOpen"
        // gives "Open".
        auto* button = new QAction(resources().string(command).section('\n', 1), this);
        button->setData(command);
        button->setSeparator(command == ToolbarSpec::separator);
        // The picture moves on only for real buttons. The layout must have enough of them, as
        // setButtons() ensures.
        if (!button->isSeparator())
            button->setIcon(*picture++);
        connect(button, &QAction::triggered, this, [this, command] { m_onCommand(command); });
        m_buttons.append(button);
    }
    insertActions(m_fields.first(), m_buttons);
    // Hides the actions, not the labels, since a tool bar shows and hides its widgets through
    // their actions.
    for (QAction* field : m_fields)
        field->setVisible(layout.showsFields);
}

QSize CGLToolBar::minimumSizeHint() const
{
    // On a small screen the bar may be wider than the display, and the window must still fit.
    return sizeHint().boundedTo(screen()->availableSize());
}

void CGLToolBar::setFields(const QString& pageCounter, const QString& formatName)
{
    m_pageField->setText(pageCounter);
    m_formatField->setText(formatName);
}

} // namespace glancer::viewer
