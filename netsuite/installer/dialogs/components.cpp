/*
 * Shows the components that can be installed, with their costs, and lets the user check them. The
 * state lives in the component model behind the GET, IS and SET calls; the rows of two lists
 * display it and write clicks back to it. Selecting a component refills the second list with its
 * subcomponents, and a changed check box updates the needs per drive. The check boxes stay out of
 * the keyboard focus, so SUBCLASSLISTBOX and SUBCLASSCHECKBOX tie the Space key and the mouse to
 * the lists' selection.
 */
#include "netsuite/installer/dialogs/procedure.h"
#include "platform/ui/windows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>

using namespace glancer;
using namespace glancer::installer;

namespace {

constexpr int16_t longestDescription = 1024;

QString kilobytes(int64_t bytes)
{
    // The division rounds down, so 1536 bytes show as "1 K".
    return QString::number(bytes / 1024) + " K";
}

/// A line of either list: a check box, a description and a cost.
struct Row final : QWidget {
    // A row is made with new and needs no delete: setItemWidget() hands it to the list, which
    // destroys it along with its item. The index is read before the item is added, so it equals
    // the row's own position.
    Row(QListWidget& owner, int16_t entry, const char* text)
        : list(owner)
        , index(owner.count())
        , number(entry)
        , description(toQt(text))
    {
        box.setObjectName(QString("%1.%2").arg(list.objectName()).arg(index));
        box.setAccessibleName(description.text());
        // Without focus of its own, the box leaves the arrow keys and Space to the list.
        box.setFocusPolicy(Qt::NoFocus);
        subclass(box, SUBCLASSCHECKBOX);
        // Plain text keeps a "<" in a description from being taken for markup, and the ignored
        // width below keeps a long description from widening the row.
        description.setTextFormat(Qt::PlainText);
        description.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

        auto* line = new QHBoxLayout(this);
        const int margin = fontMetrics().horizontalAdvance('W') / 2;
        line->setContentsMargins(margin, 1, margin, 1);
        line->addWidget(&box);
        line->addWidget(&description, 1);
        line->addWidget(&cost);

        auto* item = new QListWidgetItem(&list);
        item->setSizeHint({0, sizeHint().height()});
        list.setItemWidget(item, this);
        // The list paints the highlight, but the labels lying on it keep their own colour unless
        // it is changed here. Passing this as the context ends the connection together with the
        // row.
        connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const bool selected = list.selectionModel()->isRowSelected(index);
            for (QLabel* label : {&description, &cost})
                label->setForegroundRole(selected ? QPalette::HighlightedText : QPalette::Text);
        });
    }

    /// Null when no row is selected.
    static Row* selectedIn(const QListWidget& list) { return dynamic_cast<Row*>(list.itemWidget(list.currentItem())); }

    QListWidget& list;
    const int index;
    const int16_t number; ///< in the component model
    int lastSubcomponentRow = 0;
    QCheckBox box;
    QLabel description;
    QLabel cost;
};

class ComponentsProcedure final : public Procedure {
public:
    explicit ComponentsProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
        , m_components(dialog.control<QListWidget>(ids::ComponentList))
        , m_subcomponents(dialog.control<QListWidget>(ids::SubcomponentList))
    {
        endStepOn({Exit, Back, Continue});
        // The buttons already work at this point; without both lists nothing else is set up.
        if (!m_components || !m_subcomponents)
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        showDiskSpace(dialog);
        listComponents();
        showSubcomponents(false);
        QGuiApplication::restoreOverrideCursor();

        for (QListWidget* list : {m_components, m_subcomponents})
            subclass(*list, SUBCLASSLISTBOX);
        dialog.onClick(ids::ShowSubcomponents,
                       [this] { showSubcomponents(m_dialog.isChecked(ids::ShowSubcomponents)); });
        dialog.on(ids::ComponentList, Notice::SelectionChanged, [this] { listSubcomponents(); });
        // This comes after the connections, so that selecting the first component also lists its
        // subcomponents.
        m_components->setCurrentRow(0);
    }

private:
    void listComponents()
    {
        bool anySubcomponents = false;
        for (int16_t component = 0; component < GETNUMCOMPS() - pseudoComponentCount; ++component) {
            // Components that are not selected get no row, so position and number can differ: with
            // component 1 left out, component 2 sits in row 1.
            if (!ISCOMPSELECTED(component))
                continue;
            char description[longestDescription + 1];
            auto* row = new Row(*m_components, component, GETCOMPDESC(component, description, longestDescription));
            row->box.setChecked(ISCOMPCHECKED(component));
            showCost(*row);
            // Qt emits clicked for the user and for click(), but not for setChecked(), so filling
            // the list does not write to the model.
            connect(&row->box, &QCheckBox::clicked, this, [this, component](bool checked) {
                SETCOMPCHECKED(component, checked);
                showDiskSpace(m_dialog);
            });
            anySubcomponents |= GETNUMSUBCOMPS(component) > 0;
        }
        offer(ids::ShowSubcomponents, anySubcomponents);
    }

    // The component is costed as if checked, so its own box needs no new figure; a click on one of
    // its subcomponents calls this again.
    static void showCost(Row& row) { row.cost.setText(kilobytes(GETCOMPCOST(row.number, CostMode::AsIfChecked))); }

    void listSubcomponents()
    {
        Row* owner = Row::selectedIn(*m_components);
        if (!owner)
            return;
        // The row has to be read before clear(), while the list still belongs to the former owner.
        // A component left at row 3 gets row 3 selected again when the user returns to it.
        if (m_owner)
            m_owner->lastSubcomponentRow = m_subcomponents->currentRow();
        m_owner = owner;
        m_dialog.setControlText(ids::ComponentName, owner->description.text());
        m_subcomponents->clear();
        for (int16_t subcomponent = 0; subcomponent < GETNUMSUBCOMPS(owner->number); ++subcomponent) {
            if (ISSUBCOMPSELECTED(owner->number, subcomponent))
                addSubcomponent(*owner, subcomponent);
        }
        if (m_subcomponents->count() > 0)
            return m_subcomponents->setCurrentRow(owner->lastSubcomponentRow);
        // The remark can't be selected and has no Row behind it, so selectedIn() yields null for
        // it.
        auto* remark = new QListWidgetItem(toQt(scriptText(Text::NoSubcomponents)), m_subcomponents);
        remark->setTextAlignment(Qt::AlignCenter);
        remark->setFlags(Qt::ItemIsEnabled);
    }

    void addSubcomponent(Row& owner, int16_t subcomponent)
    {
        char description[longestDescription + 1];
        GETSUBCOMPDESC(owner.number, subcomponent, description, longestDescription);
        auto* row = new Row(*m_subcomponents, subcomponent, description);
        row->box.setChecked(ISSUBCOMPCHECKED(owner.number, subcomponent));
        row->cost.setText(kilobytes(GETSUBCOMPCOST(owner.number, subcomponent, CostMode::Everything)));
        // The owner can be held by reference because it sits in the first list, which is not
        // cleared here, and these rows go when another owner's are listed.
        connect(&row->box, &QCheckBox::clicked, this, [this, &owner, subcomponent](bool checked) {
            SETSUBCOMPCHECKED(owner.number, subcomponent, checked);
            showCost(owner);
            showDiskSpace(m_dialog);
        });
    }

    /// The two lists share the room of one.
    void showSubcomponents(bool shown)
    {
        for (const int id : {ids::SubcomponentList, ids::SubcomponentLabel, ids::ComponentName})
            m_dialog.showControl(id, shown);
        // Activating the layout at once gives the list its new height; otherwise the scrolling
        // below would go by the old one.
        m_components->parentWidget()->layout()->activate();
        if (shown)
            m_components->scrollToItem(m_components->currentItem(), QAbstractItemView::PositionAtTop);
    }

    QListWidget* m_components;
    QListWidget* m_subcomponents;
    Row* m_owner = nullptr; ///< of the subcomponents that are listed
};

} // namespace

void glancer::installer::showDiskSpace(ui::Controls& dialog)
{
    // A drive that needs space takes three cells: its name, the need and the free space. Nine
    // cells thus hold three drives, and further ones are not shown. With two drives, value()
    // returns an empty text for cells 6 to 8, which clears what stood there before.
    constexpr int cellCount = 9;
    const DriveCost* costs = GETCHECKEDCOSTS(CostMode::ForDisplay);
    QStringList cells;
    for (int drive = 0; drive < setup::driveCount; ++drive) {
        // The pairs hold no more than 2 GB; the drive may well have more.
        const std::string name{char('A' + drive), ':'};
        if (const int32_t needed = costs[drive].needed; needed > 0)
            cells << toQt(name) << kilobytes(needed) + ' ' << kilobytes(StepDriveFreeSpace(name.c_str())) + ' ';
    }
    for (int cell = 0; cell < cellCount; ++cell)
        dialog.setControlText(ids::FirstStatic + cell, cells.value(cell));
}

GLANCER_WINDOW_PROCEDURE_PASSING_TO(FSUBSETSDLGPROC, dialogProcedure<ComponentsProcedure>)

intptr_t SUBCLASSLISTBOX(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t)
{
    const auto* list = qobject_cast<QListWidget*>(window);
    if (!list || message != KeyDown || wParam != Qt::Key_Space)
        return false;
    // click() emits clicked just as the mouse does, so the model and the costs follow. On a line
    // without a Row the key has no effect.
    if (Row* row = Row::selectedIn(*list))
        row->box.click();
    return true;
}

intptr_t SUBCLASSCHECKBOX(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    // The box's parent is its Row, because the row's layout adopted it.
    Row* row = window ? dynamic_cast<Row*>(window->parentWidget()) : nullptr;
    if (!row || message != LeftButtonUp)
        return false;
    // Since the box takes no focus, a click on it would leave the selection on another row; the
    // row is therefore selected here, and the list focused.
    row->list.setCurrentRow(row->index);
    row->list.setFocus();
    return true;
}
