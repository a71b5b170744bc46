/*
 * Builds the widgets of a window from a tree of elements and lets the program reach them by
 * number. `build()` walks the tree once with a temporary `Builder`, which enters each widget that
 * has an id in the table that the accessors search. Signals of the widgets come to `notify()` as
 * an id and a notice, and go from there to the handler set with `on()` or to `unhandled()`.
 * Setters of text, items and selection block the widget's signals, so that the program's own
 * changes are not reported as the user's.
 */
#include "platform/ui/controls.h"

#include "platform/ui/windows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace glancer::ui {

namespace {
// Carries the `Sorted` flag from `applyLook()` to `setItems()`, which sees the widget but not its
// element.
constexpr const char* sortedProperty = "sorted";
constexpr int paragraphCharacters = 44;
constexpr int pictureLines = 3;

// Places its children by areas in whole units and scales them with itself, keeping their
// proportions and centring the whole.
class Board final : public QWidget {
public:
    using QWidget::QWidget;

    void place(QWidget* child, Area area)
    {
        // Only noted here: the child gets its geometry at the next `resizeEvent()`.
        m_places.emplace_back(child, area);
        m_extent = m_extent.expandedTo({area.x + area.width, area.y + area.height});
    }

private:
    void resizeEvent(QResizeEvent*) override
    {
        // The largest whole unit that fits both ways. With an extent of 10 by 5 in 206 by 120
        // pixels it is min(20, 24) = 20, which leaves margins of 3 and 10. A board smaller than
        // its extent gives a unit of 0, and children without size.
        const int unit = std::min(width() / m_extent.width(), height() / m_extent.height());
        const QSize margin = (size() - unit * m_extent) / 2;
        for (const auto& [child, area] : m_places)
            child->setGeometry(margin.width() + unit * area.x, margin.height() + unit * area.y, unit * area.width,
                               unit * area.height);
    }

    std::vector<std::pair<QWidget*, Area>> m_places;
    // Starts at one unit each way and can only grow, so `resizeEvent()` does not divide by zero.
    QSize m_extent{1, 1};
};

} // namespace

/// Turns elements into widgets. Each container is a widget of its own, which keeps its radio buttons together.
class Controls::Builder {
public:
    Builder(Controls& controls, const Resources& resources)
        : m_controls(controls)
        , m_resources(resources)
    {
    }

    // Children, not the kind, decide whether an element becomes a container. They are made before
    // their parent is entered in the table, and when an id occurs twice, the widget entered last
    // is the one found.
    QWidget* make(const Element& element, QWidget* parent)
    {
        QWidget* widget = element.children.empty() ? makeControl(element, parent) : makeContainer(element, parent);
        if (element.id) {
            widget->setObjectName(QString::number(element.id));
            m_controls.m_controls[element.id] = widget;
        }
        applyLook(element, *widget);
        // A label with a mnemonic waits here for the next widget that takes the focus. The label
        // itself takes none and so cannot become its own buddy. Inside a container the children
        // come first, so the first one that takes the focus gets the label. The exchange keeps
        // later widgets from taking it as well.
        if (m_labelWithoutBuddy && widget->focusPolicy() != Qt::NoFocus)
            std::exchange(m_labelWithoutBuddy, nullptr)->setBuddy(widget);
        return widget;
    }

private:
    using Kind = Element::Kind;

    QWidget* makeContainer(const Element& element, QWidget* parent)
    {
        if (element.kind == Kind::Board) {
            auto* board = new Board(parent);
            // A board has no layout, so each child's area is handed over along with the widget.
            for (const Element& child : element.children)
                board->place(make(child, board), child.area);
            return board;
        }
        const bool framed = element.kind == Kind::Group;
        QWidget* container = framed ? new QGroupBox(toQt(element.text), parent) : new QWidget(parent);
        QLayout* layout = element.kind == Kind::Grid ? layOutGrid(element, container) : layOutBox(element, container);
        // Unframed containers exist for arrangement alone; margins of their own would add up with
        // each level of nesting.
        if (!framed)
            layout->setContentsMargins({});
        return container;
    }

    QLayout* layOutBox(const Element& element, QWidget* container)
    {
        auto* box =
            new QBoxLayout(element.kind == Kind::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, container);
        for (const Element& child : element.children) {
            if (child.kind == Kind::Stretch) {
                // Springs and growing children all have a factor of 1, and so share the spare room
                // evenly.
                box->addStretch(1);
                continue;
            }
            QWidget* widget = make(child, container);
            const int growth = child.flags & Element::Grows ? 1 : 0;
            if (child.flags & Element::Indented)
                box->addLayout(indented(widget), growth);
            else
                box->addWidget(widget, growth, child.kind == Kind::Picture ? Qt::AlignTop : Qt::Alignment());
        }
        return box;
    }

    QLayout* layOutGrid(const Element& element, QWidget* container)
    {
        auto* grid = new QGridLayout(container);
        int cell = 0;
        for (const Element& child : element.children) {
            // `number` is the count of columns, which must not be 0, and cells fill row by row.
            // With 2 columns the fifth child, cell 4, goes to row 2, column 0. A `Stretch` leaves
            // its cell empty but still counts.
            if (child.kind != Kind::Stretch)
                grid->addWidget(make(child, container), cell / element.number, cell % element.number);
            ++cell;
        }
        // The last column takes the spare width, so the columns before it stay close to their
        // contents.
        grid->setColumnStretch(element.number - 1, 1);
        return grid;
    }

    static QLayout* indented(QWidget* widget)
    {
        auto* line = new QHBoxLayout;
        // As wide as a check box's indicator and the gap behind it, which lines the widget up with
        // the label of a check box above.
        line->addSpacing(widget->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                         + widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
        line->addWidget(widget);
        return line;
    }

    QWidget* makeControl(const Element& element, QWidget* parent)
    {
        const QString text = toQt(element.text);
        switch (element.kind) {
        case Kind::Separator: {
            auto* line = new QFrame(parent);
            line->setFrameStyle(int(QFrame::HLine) | QFrame::Sunken);
            return line;
        }
        case Kind::Label:
        case Kind::Paragraph:
        case Kind::Picture:
            return makeLabel(element, parent);
        case Kind::Edit: {
            auto* edit = new QLineEdit(parent);
            edit->setReadOnly(element.flags & Element::ReadOnly);
            // `textEdited` comes from the user's typing, not from `setText()`.
            return report(edit, &QLineEdit::textEdited, element, Notice::TextEdited);
        }
        case Kind::TextArea: {
            auto* area = new QPlainTextEdit(parent);
            area->setReadOnly(element.flags & Element::ReadOnly);
            // Tab moves on to the next control instead of being typed into the text.
            area->setTabChangesFocus(true);
            // Unlike `textEdited`, this signal also follows changes made by the program, which is
            // why `setControlText()` has to block it.
            return report(area, &QPlainTextEdit::textChanged, element, Notice::TextEdited);
        }
        case Kind::Button: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(element.flags & Element::Default);
            return report(button, &QPushButton::clicked, element, Notice::Clicked);
        }
        case Kind::CheckBox:
            return report(new QCheckBox(text, parent), &QCheckBox::clicked, element, Notice::Clicked);
        case Kind::Radio:
            return report(new QRadioButton(text, parent), &QRadioButton::clicked, element, Notice::Clicked);
        case Kind::List:
            return makeList(element, parent);
        case Kind::ComboBox:
            return makeComboBox(element, parent);
        case Kind::Progress:
            return new QProgressBar(parent);
        case Kind::Custom:
            // For a custom element, `text` names the class of window to create. When none is
            // created, a plain widget takes its place, so the layout and the id still hold.
            if (QWidget* window = createWindow(element.text, parent)) {
                // Kept as a property because `controlText()` and `setControlText()` look for one
                // of this name.
                window->setProperty("text", toQt(element.windowText));
                return window;
            }
            [[fallthrough]];
        default:
            return new QWidget(parent);
        }
    }

    QWidget* makeLabel(const Element& element, QWidget* parent)
    {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(toQt(element.text));
        // The mnemonic after `&` works only once the label has a buddy, which `make()` finds for
        // it.
        if (element.kind == Kind::Label && element.text.find('&') != std::string::npos)
            m_labelWithoutBuddy = label;
        if (element.kind == Kind::Paragraph) {
            label->setWordWrap(true);
            // A wrapping label could otherwise be squeezed into a narrow, tall column.
            label->setMinimumWidth(paragraphCharacters * label->fontMetrics().averageCharWidth());
        }
        if (element.kind == Kind::Picture) {
            // The height follows the font: 3 lines of 16 pixels give 48. The box asked for is 8
            // times as wide, 384, so that a picture of up to that aspect is bounded by its height
            // and not its width.
            const int height = (element.lines ? element.lines : pictureLines) * label->fontMetrics().height();
            constexpr int widestAspect = 8;
            label->setPixmap(
                m_resources.icon(element.number).pixmap({widestAspect * height, height}, label->devicePixelRatio()));
        }
        if (element.flags & Element::Centred)
            label->setAlignment(Qt::AlignCenter);
        return label;
    }

    QWidget* makeList(const Element& element, QWidget* parent)
    {
        auto* list = new QListWidget(parent);
        if (element.flags & Element::MultiSelect)
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A list reports two notices under the same id.
        report(list, &QListWidget::itemDoubleClicked, element, Notice::DoubleClicked);
        return report(list, &QListWidget::itemSelectionChanged, element, Notice::SelectionChanged);
    }

    QWidget* makeComboBox(const Element& element, QWidget* parent)
    {
        auto* box = new QComboBox(parent);
        box->setEditable(element.flags & Element::Editable);
        // Text typed into an editable box is not added to its items when Enter is pressed.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // There is a line edit only if the box was made editable, so `setEditable()` has to come
        // before this. Typing and choosing are reported as different notices under the one id.
        if (box->lineEdit())
            report(box->lineEdit(), &QLineEdit::textEdited, element, Notice::TextEdited);
        return report(box, &QComboBox::currentIndexChanged, element, Notice::SelectionChanged);
    }

    template <typename Widget, typename Signal>
    QWidget* report(Widget* widget, Signal signal, const Element& element, Notice notice)
    {
        // Captures the `Controls` and plain values, since the `Builder` is gone by the time a
        // signal comes. The connection ends with the widget, but the `Controls` must live for as
        // long as the widget can send signals.
        QObject::connect(widget, signal, widget,
                         [&controls = m_controls, id = element.id, notice] { controls.notify(id, notice); });
        return widget;
    }

    static void applyLook(const Element& element, QWidget& widget)
    {
        // The font comes first, because the sizes below are measured in it.
        if (element.flags & Element::Heading) {
            QFont font = widget.font();
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() * 1.4);
            widget.setFont(font);
        }
        const QFontMetrics metrics = widget.fontMetrics();
        // Two digits' width is added as room for the frame: 10 characters at 8 pixels make (10 +
        // 2) * 8 = 96.
        if (element.characters)
            widget.setMinimumWidth((element.characters + 2) * metrics.horizontalAdvance('0'));
        // An edit field with a given width keeps exactly that width unless it is marked as
        // growing.
        if (element.characters && element.kind == Kind::Edit && !(element.flags & Element::Grows))
            widget.setMaximumWidth(widget.minimumWidth());
        if (element.lines)
            widget.setMinimumHeight(element.lines * metrics.height());
        if (element.flags & Element::Hidden)
            widget.hide();
        widget.setEnabled(!(element.flags & Element::Disabled));
        widget.setProperty(sortedProperty, bool(element.flags & Element::Sorted));
    }

    Controls& m_controls;
    const Resources& m_resources;
    QLabel* m_labelWithoutBuddy = nullptr;
};

// The widgets become children of the window, which deletes them; the table merely points to them.
// The window must not have a layout yet, as Qt would not replace it with this one.
void Controls::build(QWidget& window, const Element& content, const Resources& resources)
{
    (new QVBoxLayout(&window))->addWidget(Builder(*this, resources).make(content, &window));
}

void Controls::notify(int id, Notice notice)
{
    const auto found = m_handlers.find({id, notice});
    if (found == m_handlers.end())
        return unhandled(id, notice);
    const auto handler = found->second; // which may replace itself
    handler();
}

// One handler for each pair of id and notice: a later one replaces the earlier.
void Controls::on(int id, Notice notice, std::function<void()> handler)
{
    m_handlers[{id, notice}] = std::move(handler);
}

QString Controls::controlText(int id) const
{
    // A list has no property for its text, so its current item stands in, or an empty string when
    // there is none.
    if (const auto* list = control<QListWidget>(id))
        return list->currentItem() ? list->currentItem()->text() : QString();
    // The first property that the widget has wins: `plainText` for a text area, `currentText` for
    // a combo box, `title` for a group, `text` for buttons, labels and edit fields. An unknown id
    // gives an empty text.
    for (const char* property : {"plainText", "currentText", "title", "text"}) {
        if (const QVariant text = control(id) ? control(id)->property(property) : QVariant(); text.isValid())
            return text.toString();
    }
    return {};
}

void Controls::setControlText(int id, const QString& text)
{
    QWidget* widget = control(id);
    // Accepts null, so an unknown id passes through and nothing is set.
    const QSignalBlocker quiet(widget);
    for (const char* property : {"plainText", "currentText", "title", "text"}) {
        if (widget && widget->property(property).isValid()) {
            // A combo box that is not editable changes only if one of its items has this text.
            widget->setProperty(property, text);
            return;
        }
    }
}

bool Controls::isChecked(int id) const
{
    const auto* button = control<QAbstractButton>(id);
    return button && button->isChecked();
}

void Controls::setChecked(int id, bool checked)
{
    auto* button = control<QAbstractButton>(id);
    if (!button)
        return;
    // Qt refuses to clear the checked one of exclusive buttons.
    const bool exclusive = button->autoExclusive();
    // Exclusiveness is lifted for clearing alone. It stays on for checking, so that the other
    // radio buttons of the group are cleared. No notice follows, because buttons report `clicked`,
    // which `setChecked()` does not send.
    button->setAutoExclusive(exclusive && checked);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void Controls::enableControl(int id, bool enabled)
{
    if (QWidget* widget = control(id))
        widget->setEnabled(enabled);
}

void Controls::showControl(int id, bool shown)
{
    if (QWidget* widget = control(id))
        widget->setVisible(shown);
}

void Controls::focusControl(int id)
{
    if (QWidget* widget = control(id))
        widget->setFocus(Qt::OtherFocusReason);
    // An edit field also gets its text selected, so that typing replaces it.
    if (auto* edit = control<QLineEdit>(id))
        edit->selectAll();
}

QStringList Controls::items(int id) const
{
    const auto* list = control<QListWidget>(id);
    const auto* box = control<QComboBox>(id);
    // Lists and combo boxes are both read through their models; any other control, or an unknown
    // id, gives no items.
    const QAbstractItemModel* model = list ? list->model() : box ? box->model() : nullptr;
    QStringList texts;
    for (int row = 0; model && row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString());
    return texts;
}

void Controls::setItems(int id, QStringList items)
{
    // Clearing and filling would otherwise report changes of selection that the user did not make.
    const QSignalBlocker quiet(control(id));
    // Sorted here once, before the items go in, so indexes refer to the sorted order and not to
    // the caller's.
    if (control(id) && control(id)->property(sortedProperty).toBool())
        items.sort(Qt::CaseInsensitive);
    if (auto* list = control<QListWidget>(id)) {
        list->clear();
        list->addItems(items);
    } else if (auto* box = control<QComboBox>(id)) {
        box->clear();
        box->addItems(items);
    }
}

int Controls::currentItem(int id) const
{
    // A list can have a current row with nothing selected, so the selection is asked first; -1
    // means none, or no such control.
    if (const auto* list = control<QListWidget>(id))
        return list->selectedItems().isEmpty() ? -1 : list->currentRow();
    const auto* box = control<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}

void Controls::setCurrentItem(int id, int index)
{
    const QSignalBlocker quiet(control(id));
    // Replaces the whole selection, even in a list that allows several items.
    if (auto* list = control<QListWidget>(id))
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else if (auto* box = control<QComboBox>(id))
        box->setCurrentIndex(index);
}

} // namespace glancer::ui
