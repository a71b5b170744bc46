#include "netsuite/kbdmap/dialogs.h"

#include "codec/charsets.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace glancer::kbdmap {

namespace {

/// Sets what follows an item's tab in a second column.
class TabStop final : public QStyledItemDelegate {
public:
    TabStop(int characters, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_characters(characters)
    {
    }

private:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int stop = m_characters * option->fontMetrics.averageCharWidth();
        QString first = option->text.section('\t', 0, 0) + ' ';
        constexpr QChar hairSpace{0x200A};
        while (option->fontMetrics.horizontalAdvance(first) < stop)
            first += hairSpace;
        option->text = first + option->text.section('\t', 1);
    }

    int m_characters;
};

} // namespace

QString shown(std::string_view text)
{
    return ui::toQt(toUtf8(text));
}

std::string stored(const QString& text)
{
    std::string bytes;
    for (const QChar character : text) {
        int byte = 0xFF;
        while (byte > 0 && toUnicode(uint8_t(byte)) != character.unicode())
            --byte;
        bytes += byte ? char(byte) : '?';
    }
    return bytes;
}

std::optional<HostType> askForHostType(const ui::Resources& resources)
{
    ui::Dialog dialog(resources, NEWFILE);
    dialog.setChecked(Radio3270);
    if (dialog.exec() != ui::IDOK)
        return std::nullopt;
    return dialog.isChecked(Radio5250) ? HostType::Ibm5250 : HostType::Ibm3270;
}

KeyCode askForKeystroke(const ui::Resources& resources, const std::vector<KeyCode>& keystrokes, QWidget* owner)
{
    QStringList names;
    for (const KeyCode code : keystrokes)
        names.append(shown(keyName(code)));
    ui::Dialog dialog(resources, MULTIDEF, owner);
    dialog.setItems(KeystrokeList, names);
    dialog.setCurrentItem(KeystrokeList, 0);
    dialog.on(KeystrokeList, ui::Notice::DoubleClicked, [&] { dialog.accept(); });
    dialog.exec();
    return keystrokes[std::max(dialog.currentItem(KeystrokeList), 0)];
}

void listAssignments(const ui::Resources& resources, const KeyFile& file, bool byDefinition, QWidget* owner)
{
    constexpr int keyColumn = 20, commandColumn = 36;
    QStringList rows;
    for (const KeyAssignment& each : file.assignments()) {
        const std::string name = keyName(each.code);
        rows.append(shown(byDefinition ? std::string(trimmed(each.command())) + '\t' + name : name + '\t' + each.text));
    }
    ui::Dialog dialog(resources, VIEWBOX, owner);
    dialog.control<QListWidget>(SettingsList)
        ->setItemDelegate(new TabStop(byDefinition ? commandColumn : keyColumn, &dialog));
    dialog.setItems(SettingsList, rows);
    dialog.exec();
}

void editFocusToggle(const ui::Resources& resources, FocusToggle& toggle, QWidget* owner)
{
    QStringList names;
    for (const FocusToggle& each : focusToggles)
        names.append(shown(each.name));
    ui::Dialog dialog(resources, FOCUS_TOGGLE, owner);
    dialog.setItems(ToggleList, names);
    dialog.setControlText(ToggleList, shown(toggle.name));
    if (dialog.exec() == ui::IDOK)
        toggle = focusToggles[dialog.currentItem(ToggleList)];
}

bool editComments(const ui::Resources& resources, KeyFile& file, QWidget* owner)
{
    ui::Dialog dialog(resources, COMMENTS, owner);
    const auto edited = [&] { return replaced(stored(dialog.controlText(CommentsEdit)), "\n", "\r\n"); };
    dialog.setControlText(CommentsEdit, shown(file.comments));
    dialog.on(CommentsEdit, ui::Notice::TextEdited, [&] {
        if (edited().size() > KeyFile::longestComments)
            dialog.control<QPlainTextEdit>(CommentsEdit)->undo();
    });
    return dialog.exec() == ui::IDOK && std::exchange(file.comments, edited()) != edited();
}

bool editSlots(const ui::Resources& resources, Template which, KeyFile& file, QWidget* owner)
{
    ui::Dialog dialog(resources, which, owner);
    for (const Slot& slot : file.slotValues) {
        if (auto* edit = dialog.control<QLineEdit>(slot.id)) {
            edit->setMaxLength(Slot::longestValue);
            edit->setText(shown(slot.value));
        }
    }
    if (dialog.exec() != ui::IDOK)
        return false;
    for (Slot& slot : file.slotValues) {
        if (dialog.control(slot.id))
            slot.value = stored(dialog.controlText(slot.id));
    }
    return true;
}

} // namespace glancer::kbdmap
