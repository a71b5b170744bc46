/*
 * Drives a whole MainWindow by clicks, commands and scripted dialogs, and judges it by its fields,
 * its marks and the saved file. The fixture loads the control module, start writes a key file and
 * opens the window on it, and pick clicks keys by position. Dialogs are modal, so a ModalScript
 * with the answers has to exist before the step that opens one; its entries stand in the order in
 * which the dialogs come up.
 */
#include "include/kbdmapbn.h"
#include "netsuite/kbdmap/main_window.h"
#include "platform/module.h"
#include "platform/ui/windows.h"
#include "tests/support/ui.h"

#include <QLineEdit>
#include <QListWidget>

namespace glancer::kbdmap {
namespace {

using namespace test;
using testing::HasSubstr;

// A Cell is a row's control id and a position counted from 1: {602, 11} is the eleventh key of row
// 602.
constexpr Cell leftCtrlKey{507, 1}, rightCtrlKey{511, 1}, aKey{530, 1};
constexpr Cell hostPa1{625, 1}, hostEnter{613, 1}, hostPf11{602, 11};

struct KeyMapper : testing::Test {
    void start(std::string_view contents = {})
    {
        window.emplace(ui::Resources(Module::load(resourceModule).handle()),
                       Invocation{HostType::Ibm3270, makeFile(file, contents)});
        window->resize(1000, 700);
        window->show();
    }

    QWidget* control(int id) { return window->findChild<QWidget*>(QString::number(id)); }
    QString text(int id) { return control(id)->property("text").toString(); }
    // 0 means that no cell is marked.
    int marked(int id) { return int(ui::sendMessage(control(id), kbdmapbn::GetMarkedCell)); }

    QPoint middleOf(Cell cell)
    {
        // The labels share the width evenly. In a row of 12 labels and 600 pixels a key is 50
        // wide, so position 11 has its middle at 10 * 50 + 25 = 525.
        const int width = control(cell.control)->width() / int(text(cell.control).split('|').size());
        return {(cell.index - 1) * width + width / 2, 5};
    }

    void pick(std::initializer_list<Cell> cells)
    {
        for (const Cell cell : cells)
            QTest::mouseClick(control(cell.control), Qt::LeftButton, {}, middleOf(cell));
    }

    // Declared before window, so it is loaded before the window's keyboard controls are made and
    // outlives them.
    const Module buttons = Module::load(kbdmapbn::fileName);
    const Path file = "keys/my.key";
    std::optional<MainWindow> window;
};

TEST_F(KeyMapper, AssignsAndDeletesWhatIsClicked)
{
    start();
    // The first assign has no keystroke yet, the fourth meets LC-A already assigned and keeps PA1,
    // and the second delete finds nothing left.
    const ModalScript script({answerMessage("Invalid key name"), answerMessage("LC-A is already assigned", "No"),
                              answerMessage("No assignment")});
    pick({hostPa1});
    click(*window, AssignButton);

    // The right Ctrl is clicked twice and so cancels itself, leaving LC.
    pick({leftCtrlKey, rightCtrlKey, rightCtrlKey});
    EXPECT_EQ(text(KeystrokeText), "LC"); // a modifier alone, as a key file may hold it
    click(*window, AssignButton);
    pick({aKey});
    EXPECT_EQ(std::tuple(text(KeystrokeText), marked(507), marked(511), marked(530)), std::tuple("LC-A", 1, 0, 1));
    click(*window, AssignButton);
    pick({hostEnter});
    click(*window, AssignButton);
    window->runCommand(SaveCommand);
    EXPECT_THAT(textOf(file), HasSubstr("\r\n3270    LC               KEY PA1 ;*PA1 Key\r\n"));
    EXPECT_THAT(textOf(file), testing::EndsWith("3270    LC-A             KEY PA1 ;*PA1 Key\r\n"));

    click(*window, DeleteButton);
    click(*window, DeleteButton);
}

TEST_F(KeyMapper, BeginsAFileThatIsNotThereUnderItsOwnName)
{
    const Path named = std::filesystem::absolute("keys/Mine.key");
    std::filesystem::create_directory("keys");
    window.emplace(ui::Resources(Module::load(resourceModule).handle()), Invocation{HostType::Ibm3270, named});
    EXPECT_THAT(window->windowTitle().toStdString(), testing::EndsWith("- " + named.native()));
    pick({leftCtrlKey, aKey, hostPa1});
    click(*window, AssignButton);
    window->runCommand(SaveCommand);
    EXPECT_THAT(textOf(named), HasSubstr("LC-A"));

    // A folder in the file's place cannot be opened, unlike a missing file, which counts as a new
    // one.
    const Path unreadable = std::filesystem::absolute("keys/Folder.key");
    std::filesystem::create_directory(unreadable);
    const ModalScript script({answerMessage("Can't open file " + QString::fromStdString(unreadable.native()))});
    window.emplace(ui::Resources(Module::load(resourceModule).handle()), Invocation{HostType::Ibm3270, unreadable});
    EXPECT_THAT(window->windowTitle().toStdString(), testing::EndsWith("- UNTITLED"));
}

TEST_F(KeyMapper, AKeyIsClickedOnlyWhereTheButtonWentDown)
{
    start();
    // The releases fall on the next key, far below the row and left of it; none may count as a
    // click on A.
    for (const QPoint release : {middleOf({530, 2}), QPoint(5, 500), QPoint(-3, 5)}) {
        QTest::mousePress(control(530), Qt::LeftButton, {}, middleOf(aKey));
        QTest::mouseRelease(control(530), Qt::LeftButton, {}, release);
    }
    EXPECT_EQ(text(KeystrokeText), "");
}

TEST_F(KeyMapper, InViewModeEitherKeyboardShowsTheOther)
{
    // C-A is found by the left Ctrl alone, and its command by PA1 in spite of the lower case. NE
    // is a further keystroke for ENTER beside the host's default, so a choice comes up.
    start("C-A key pa1 ;*mine\nNE KEY ENTER");
    window->runCommand(ViewModeCommand);
    pick({leftCtrlKey, aKey});
    EXPECT_EQ(std::tuple(text(CommentEdit), marked(hostPa1.control)), std::tuple("mine", 1));

    const ModalScript script({[](QWidget& dialog) {
                                  dialog.findChild<QListWidget*>()->setCurrentRow(1);
                                  click(dialog, ui::IDOK);
                              },
                              answerMessage("incapable"), answerMessage("incapable")});
    pick({hostEnter});
    EXPECT_EQ(std::tuple(text(KeystrokeText), marked(hostPa1.control), marked(507)), std::tuple("NE", 0, 0));
    // NE is still shown and the standard keyboard lacks it, which brings the first "incapable"
    // message; F11 brings the second.
    window->runCommand(StandardKeyboardCommand);
    pick({hostPf11});
    EXPECT_EQ(text(KeystrokeText), "F11");
}

TEST_F(KeyMapper, KeepsItsChangesUntilTheyAreSaved)
{
    const ModalScript script({answerMessage("line 2 \nnonsense\n", "Yes"),
                              [](QWidget& dialog) {
                                  dialog.findChild<QLineEdit*>("801")->setText("SEND '€'");
                                  click(dialog, ui::IDOK);
                              },
                              answerMessage("save the changes", "Yes"), answerMessage("can not write"),
                              answerMessage("save the changes", "Cancel"), answerMessage("save the changes", "Yes")});
    start("$PA2 kept\nnonsense\n");
    window->runCommand(MouseButtonsCommand);
    // With the folder gone, the first save fails and the window stays open; the change survives
    // that and a Cancel, and is written once the folder is back.
    std::filesystem::remove_all("keys");
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->close());
    std::filesystem::create_directory("keys");
    EXPECT_TRUE(window->close());
    EXPECT_THAT(textOf(file), HasSubstr("$PA2 kept\r\nMBUTTON SEND '\x80'\r\n"));
}

TEST_F(KeyMapper, ItsControlDescribesItselfToADialogEditor)
{
    // The caller owns the returned block and releases it with free.
    const std::unique_ptr<uint8_t, decltype(&free)> info(buttons.entry<decltype(HCTLINFO)>(2)(), free);
    EXPECT_EQ(asText({info.get() + 134, 13}), std::string_view("\0\0\x01\x50KbdmapBN\0", 13));
    char text[16];
    EXPECT_EQ(buttons.entry<decltype(WTRANSLATECTLFLAGS)>(4)(0x15, text, sizeof text), 9);
    EXPECT_STREQ(text, "CC_STYLE3");
}

TEST_F(KeyMapper, DrawsTheSameKeysForASmallScreen)
{
    const auto keysOf = [](Template drawing) {
        const Panel panel(ui::Resources(Module::load(resourceModule).handle()), drawing);
        std::map<QString, QString> keys;
        for (const QWidget* each : panel.findChildren<QWidget*>()) {
            if (each->objectName().toInt() != 0)
                keys[each->objectName()] = each->property("text").toString();
        }
        return keys;
    };
    for (const auto& [usual, small] :
         {std::pair{KbdPcEnh, KbdPcEnhEga}, {KbdPcStd, KbdPcStdEga}, {Kbd3270Host, Kbd3270HostEga}}) {
        // Keeps two empty maps from passing as equal.
        EXPECT_GT(keysOf(small).size(), 20);
        EXPECT_EQ(keysOf(small), keysOf(usual));
    }
}

} // namespace
} // namespace glancer::kbdmap
