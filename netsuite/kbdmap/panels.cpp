/*
 * Builds the key mapper's window content, a PC keyboard, a host keyboard and a status box, and
 * turns mouse and key input on it into calls on m_picker. The picker answers through
 * showKeystroke, showCommand, markHostKey and their neighbours, which write the result back into
 * the panels. Clicks arrive as messages in Panel::receive, while keys are caught by an
 * application-wide event filter that tracks what is down in m_held. assign and unassign then act
 * on the keystroke the picker showed last. The panels have to exist before the filter is
 * installed, as it compares and focuses them.
 */
#include "include/kbdmapbn.h"
#include "netsuite/kbdmap/dialogs.h"
#include "netsuite/kbdmap/main_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/windows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace glancer::kbdmap {

using Match = FocusToggle::Match;

namespace {

bool isSmallScreen()
{
    constexpr QSize smallest{640, 480};
    const QSize size = QGuiApplication::primaryScreen()->size();
    return size.width() < smallest.width() || size.height() < smallest.height();
}

} // namespace

Panel::Panel(const ui::Resources& resources, Template which, std::function<void(Cell)> onCellClicked)
    : QGroupBox(ui::toQt(resources.dialog(which)->caption))
    , m_onCellClicked(std::move(onCellClicked))
{
    build(*this, resources.dialog(which)->content, resources);
    setFocusPolicy(m_onCellClicked ? Qt::ClickFocus : Qt::NoFocus);
}

void Panel::mark(const std::vector<Cell>& cells)
{
    // The exchange stores the new list and yields the old one, whose marks are cleared with index
    // 0 first. Clearing afterwards would wipe a control that appears in both lists.
    for (const Cell cell : std::exchange(m_marked, cells))
        ui::sendMessage(control(cell.control), kbdmapbn::MarkCell, 0);
    for (const Cell cell : cells)
        ui::sendMessage(control(cell.control), kbdmapbn::MarkCell, cell.index);
}

intptr_t Panel::receive(const Message& message)
{
    // The callback is called unchecked, so a panel holding controls that send CellClicked needs
    // one; an empty std::function would throw.
    if (message.id == kbdmapbn::CellClicked)
        m_onCellClicked({int(message.lParam), int(message.wParam)});
    return 0;
}

void Panel::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().highlight(), 2));
        painter.drawRect(contentsRect().adjusted(1, 1, -1, -1));
    }
}

void MainWindow::makePanels()
{
    constexpr int longestField = 254;
    setCentralWidget(new QWidget);
    centralWidget()->setFocusPolicy(Qt::ClickFocus);
    m_panels = new QVBoxLayout(centralWidget());

    m_status = new Panel(m_resources, STATBOX);
    m_status->onClick(AssignButton, [this] { assign(); });
    m_status->onClick(DeleteButton, [this] { unassign(); });
    // Each field is limited on its own, so assign can join up to 254 + 3 + 254 = 511 characters.
    for (const int id : {CommandEdit, CommentEdit}) {
        m_status->control<QLineEdit>(id)->setMaxLength(longestField);
        connect(m_status->control<QLineEdit>(id), &QLineEdit::returnPressed, this, [this] { assign(); });
    }
    m_panels->addWidget(m_status);

    if (m_host == HostType::Ibm3270 || m_host == HostType::Ibm5250) {
        const Template drawing = m_host == HostType::Ibm5250 ? Kbd5250Host
                                 : isSmallScreen()           ? Kbd3270HostEga
                                                             : Kbd3270Host;
        m_hostPanel = new Panel(m_resources, drawing, [this](Cell cell) { m_picker.selectHostKey(cell); });
        m_panels->addWidget(m_hostPanel, 1);
    } else {
        m_panels->addStretch(1);
    }
    // Comes after m_status is made, since showing the keystroke again writes to it.
    setPcKeyboard(PcType::Enhanced);
    qApp->installEventFilter(this);
}

void MainWindow::setPcKeyboard(PcType type)
{
    delete m_pcPanel;
    // Set before the keystroke is shown again, which looks its keys up in this type's keyboard;
    // F11 then brings the missing key message on the standard one.
    m_picker.pcType = type;
    const Template drawing = type == PcType::Standard ? (isSmallScreen() ? KbdPcStdEga : KbdPcStd)
                                                      : (isSmallScreen() ? KbdPcEnhEga : KbdPcEnh);
    m_pcPanel = new Panel(m_resources, drawing, [this](Cell cell) {
        if (const KeyCode* key = pcKeyboard(m_picker.pcType).keyAt(cell))
            m_picker.takeKey(*key, m_picker.mode);
    });
    m_panels->insertWidget(0, m_pcPanel, 1);
    m_pcPanel->setFocus();
    m_picker.showKeystrokeAgain();
}

/// Sees keys before any widget, mnemonic or menu does, since on a keyboard every key is only itself.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Releases made while another program is active are not seen here, so held keys are forgotten.
    // This also keeps the release of Ctrl, after a Ctrl+Tab that led here, from counting as a
    // keystroke.
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::FocusIn && watched == m_pcPanel))
        m_held = 0;
    const auto* key = dynamic_cast<QKeyEvent*>(event);
    if (!key || !watched->isWidgetType())
        return false;

    const bool onKeyboard = watched == m_pcPanel || watched == m_hostPanel;
    if (event->type() == QEvent::ShortcutOverride) {
        event->setAccepted(onKeyboard);
        return onKeyboard;
    }
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_F1 && !onKeyboard) {
        runCommand(HelpCommand);
        return true;
    }
    // An ignored key event travels on to the parents and passes this filter each time; only the
    // pass at the focus widget may count.
    if (watched != focusWidget())
        return false;
    return (event->type() == QEvent::KeyPress ? onKeyDown(*key) : onKeyUp(*key)) || onKeyboard;
}

bool MainWindow::onKeyDown(const QKeyEvent& event)
{
    const KeyCode key = keyOfNativeScanCode(event.nativeScanCode());
    // There is room for one main key beside the modifiers: with LC-A (0x041E) held, pressing B
    // (0x030) gives 0x0430.
    m_held = key & keyBits ? (m_held & ~keyBits) | key : m_held | key;
    const Match match = m_toggle.test(m_held);
    if (match == Match::Whole) {
        moveFocusOn();
        return true;
    }
    // A key that matches part of the toggle is not taken yet; onKeyUp takes it if it is a
    // modifier, and takes Print Screen too. Auto-repeat is left out because takeKey switches a key
    // off again on its second arrival.
    if (focusWidget() == m_pcPanel && match == Match::None && key != printScreenKey && !event.isAutoRepeat())
        m_picker.takeKey(key, m_picker.mode);
    // Any key but an arrow gives (0, 0), which selects the current host key again.
    if (focusWidget() == m_hostPanel && match == Match::None) {
        const auto is = [&](Qt::Key arrow) { return int(event.key() == arrow); };
        m_picker.moveHostSelection(is(Qt::Key_Right) - is(Qt::Key_Left), is(Qt::Key_Down) - is(Qt::Key_Up));
    }
    return false;
}

bool MainWindow::onKeyUp(const QKeyEvent& event)
{
    const KeyCode key = keyOfNativeScanCode(event.nativeScanCode());
    // Read before the bit is cleared; a modifier whose press went unseen or was forgotten is not
    // taken on release.
    const bool wasHeld = m_held & key;
    m_held &= key & keyBits ? ~keyBits : ~key;
    if (focusWidget() != m_pcPanel || event.isAutoRepeat())
        return false;
    if (key == printScreenKey)
        m_picker.takeKey(key, m_picker.mode);
    else if (wasHeld && m_toggle.test(key) == Match::Modifier) // it has turned out not to begin the focus toggle
        m_picker.takeKey(key, Picker::Mode::Assign);
    return false;
}

void MainWindow::moveFocusOn()
{
    // With a 3270 in assign mode the round is central widget, PC keyboard, host keyboard, command
    // field and back; view mode leaves out the command field.
    const QWidget* from = focusWidget();
    if (from == centralWidget())
        m_pcPanel->setFocus();
    else if (from == m_pcPanel && m_host == HostType::Ibm3270)
        m_hostPanel->setFocus();
    else if (!m_status->isAncestorOf(from) && m_picker.mode == Picker::Mode::Assign)
        m_status->focusControl(CommandEdit);
    else
        centralWidget()->setFocus();
}

/// A modifier alone is a keystroke too, as a key file may name one.
bool MainWindow::hasKeystroke()
{
    const bool hasKey = m_picker.keystroke() != 0;
    if (!hasKey)
        ui::messageBox(this, QMessageBox::Critical, m_resources.string(InvalidKeyName),
                       m_resources.string(WarningCaption));
    return hasKey;
}

void MainWindow::assign()
{
    const KeyCode code = m_picker.keystroke();
    if (!hasKeystroke())
        return;
    if (m_file.find(code)
        && !ui::askYesNo(this, m_resources.format(AlreadyAssigned, keyName(code)), m_resources.string(WarningCaption)))
        return;
    m_file.assign(code, stored(m_status->controlText(CommandEdit) + " ;*" + m_status->controlText(CommentEdit)));
    setModified(true);
}

void MainWindow::unassign()
{
    if (!hasKeystroke())
        return;
    if (!m_file.find(m_picker.keystroke()))
        return ui::showWarning(this, m_resources.string(NoAssignment), m_resources.string(ProgramName));
    // Empty text removes the assignment, so find no longer returns one.
    m_file.assign(m_picker.keystroke(), {});
    m_status->setControlText(CommandEdit, {});
    setModified(true);
}

void MainWindow::showKeystroke(KeyCode keystroke, const std::vector<Cell>& keys)
{
    m_pcPanel->mark(keys);
    m_status->setControlText(KeystrokeText, shown(keyName(keystroke)));
}

void MainWindow::showCommand(std::string_view command, std::string_view comment)
{
    m_status->setControlText(CommandEdit, shown(command));
    m_status->setControlText(CommentEdit, shown(comment));
}

void MainWindow::markHostKey(Cell key)
{
    if (m_hostPanel)
        m_hostPanel->mark({key});
}

void MainWindow::reportMissingKey()
{
    ui::messageBox(this, QMessageBox::Information, m_resources.string(MissingKey), m_resources.string(ProgramName));
}

KeyCode MainWindow::chooseAmong(const std::vector<KeyCode>& keystrokes)
{
    return askForKeystroke(m_resources, keystrokes, this);
}

} // namespace glancer::kbdmap
