#include "viewer/toolbar.h"

#include "viewer/reports.h"

#include <QHBoxLayout>
#include <QLabel>

namespace glancer::viewer {

QList<QIcon> ToolbarLayout::loadPictures(const ToolbarSpec& spec)
{
    const QList<QIcon> strip = resources().iconStrip(spec.pictures);
    if (strip.empty())
        throw faults::noToolbarPictures;
    if (std::ranges::any_of(strip, &QIcon::isNull))
        throw faults::badToolbarPictures;
    return strip;
}

void ToolbarLayout::setButtons(const ToolbarSpec& spec, QList<QIcon> buttonPictures)
{
    if (std::ssize(spec.commands) - std::ranges::count(spec.commands, ToolbarSpec::separator) > buttonPictures.size())
        throw faults::buttonsNotSet;
    commands = spec.commands;
    pictures = std::move(buttonPictures);
}

CGLToolBar::CGLToolBar(std::function<void(int)> onCommand)
    : m_onCommand(std::move(onCommand))
    , m_fields(new QWidget)
    , m_fieldsAction(addWidget(m_fields))
{
    setObjectName(QString::number(qbres::CommandToolbar));
    setMovable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    const int gap = fontMetrics().height() / 2;
    (new QHBoxLayout(m_fields))->setContentsMargins(gap, 0, gap, 0);
    m_fields->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pageField = addField("page", 10);
    m_pageField->setAlignment(Qt::AlignCenter);
    m_formatField = addField("format", 28);
}

QLabel* CGLToolBar::addField(const QString& name, int digits)
{
    auto* field = new QLabel;
    field->setObjectName(name);
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(int(QFrame::StyledPanel) | QFrame::Sunken);
    field->setMargin(fontMetrics().height() / 5);
    field->setMinimumWidth(digits * fontMetrics().horizontalAdvance('0'));
    m_fields->layout()->addWidget(field);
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
        auto* button = new QAction(resources().string(command).section('\n', 1), this);
        button->setData(command);
        button->setSeparator(command == ToolbarSpec::separator);
        if (!button->isSeparator())
            button->setIcon(*picture++);
        connect(button, &QAction::triggered, this, [this, command] { m_onCommand(command); });
        m_buttons.append(button);
    }
    insertActions(m_fieldsAction, m_buttons);
    m_fieldsAction->setVisible(layout.showsFields);
}

void CGLToolBar::setFields(const QString& pageCounter, const QString& formatName)
{
    m_pageField->setText(pageCounter);
    m_formatField->setText(formatName);
}

} // namespace glancer::viewer
