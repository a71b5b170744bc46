/*
 * Drives the setup's dialogs as a user would and checks the symbols, lists and files that result.
 * A test fills the shared session first, because a ScriptDialog reads it when it is built or sent
 * Reinitialise, then clicks and reads the session back, where the button lands in session().event.
 * For dialogs that run modally, such as those of install and BROWSERDLG, a ModalScript holding the
 * steps is set up beforehand, since the call returns only after the dialogs are answered.
 */
#include "include/stepapi.h"
#include "netsuite/installer/resources/ids.h"
#include "netsuite/installer/tests/fake_modem.h"
#include "netsuite/installer/tests/setup_script.h"
#include "tests/support/ui.h"

#include <QLineEdit>
#include <QListWidget>

namespace glancer::installer {

using namespace testing;
using namespace instpnl;
using test::click;

namespace {

std::string& symbol(const std::string& name)
{
    return session().symbols[name];
}

std::vector<std::string>& list(const std::string& name)
{
    return session().lists[name];
}

/// A step of a ModalScript that expects this template.
test::ModalScript::Step in(int number, const std::function<void(ui::Dialog&)>& act, Button button = Continue)
{
    // Captures by value, since the step runs after this function has returned. The click comes
    // after act because it answers the dialog; the cast by reference throws if the window is not a
    // ui::Dialog.
    return [=](QWidget& window) {
        EXPECT_EQ(window.objectName(), QString("dialog%1").arg(number));
        if (act)
            act(dynamic_cast<ui::Dialog&>(window));
        click(window, button);
    };
}

void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Focus changes take effect in an active window, so tests that depend on focus start here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20'000));
}

void select(ui::Dialog& dialog, int id, int row)
{
    dialog.control<QListWidget>(id)->setCurrentRow(row);
}

void doubleClick(ui::Dialog& dialog, int id, int row)
{
    select(dialog, id, row);
    auto* entries = dialog.control<QListWidget>(id);
    emit entries->itemDoubleClicked(entries->currentItem());
}

bool comesTrue(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 20'000);
}

struct SetupDialogs : Test {
    SetupDialogs()
    {
        beginSampleSetup(here / "source");
        useWindows();
        symbol("destdir") = here / "net";
    }

    const Path here = std::filesystem::current_path();
};

} // namespace

TEST_F(SetupDialogs, InstallWhatIsChecked)
{
    const auto uncheckFinger = [](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.control<QListWidget>(ids::ComponentList)->count(), 2);
        EXPECT_EQ(dialog.controlText(ids::FirstStatic + 1), "34 K ");
        // What the drive has, also beyond the 2 GB of the costs' pairs.
        const int64_t free = StepDriveFreeSpace(dialog.controlText(ids::FirstStatic).toUtf8().constData()) / 1024;
        // Three characters, the blank, K and blank of a text like "34 K ", are cut before the
        // number is read. The tolerance is 524288 K, half a gigabyte, as free space can change
        // between the two readings.
        EXPECT_NEAR(dialog.controlText(ids::FirstStatic + 2).chopped(3).toLongLong(), free, 1 << 19);
        click(dialog, ids::ShowSubcomponents);
        QTest::mouseClick(dialog.findChild<QWidget*>("78.1"), Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(dialog.controlText(ids::FirstStatic + 1), "32 K ");

        select(dialog, ids::ComponentList, 1);
        EXPECT_THAT(dialog.items(ids::SubcomponentList), ElementsAre("This component has no subcomponents."));
        QTest::keyClick(dialog.control(ids::ComponentList), Qt::Key_Space);
        select(dialog, ids::ComponentList, 0);
        EXPECT_EQ(dialog.currentItem(ids::SubcomponentList), 1);
    };
    const test::ModalScript user({
        in(100, {}),
        in(115, [](auto& dialog) { dialog.setControlText(ids::FirstEdit, "Q:\\net"); }),
        in(116, {}, Back),
        in(115, [](auto& dialog) { dialog.setControlText(ids::FirstEdit, "My Net"); }),
        in(118, uncheckFinger),
        in(128,
           [](auto& dialog) {
               dialog.setControlText(ids::Address, "192.168.1.5");
               dialog.setControlText(ids::Mask, "255.255.255.0");
               dialog.setControlText(ids::FirstRouter + 1, "192.168.2.1");
           }),
        in(
            141, [](auto& dialog) { EXPECT_TRUE(dialog.controlText(ids::FirstStatic).contains("subnet")); }, Back),
        in(128,
           [](auto& dialog) {
               EXPECT_EQ(dialog.focusWidget(), dialog.control(ids::FirstRouter + 1));
               // The symbol ends up with exactly this address, so the rejected one must be
               // selected when the field gets focus, to be overwritten by the keys.
               QTest::keyClicks(dialog.focusWidget(), "192.168.1.1");
           }),
        in(132, {}),
        in(144, {}, Ok),
    });
    ASSERT_TRUE(install(sampleInf()));
    EXPECT_EQ(symbol(";SN_Router2"), "192.168.1.1");
    EXPECT_THAT(test::filesIn("My Net"), ElementsAre("INSTALL.LOG", "bin", "books", "common.txt", "etc", "readme.txt"));
    EXPECT_THAT(test::filesIn("My Net/bin"), ElementsAre("ping.txt"));
    EXPECT_EQ(test::textOf("My Net/books/guide.txt"), test::textOf("source/guide.txt"));
}

TEST_F(SetupDialogs, EveryButtonOfEveryTemplateAnswers)
{
    list("commport").clear();
    int helpCalls = 0;
    session().hooks.showHelp = [&] { ++helpCalls; };
    for (const int number : templateNumbers()) {
        ScriptDialog dialog(number);
        for (const Button button : {Ok, Exit, Add, Back, Continue, Update, Browse, TestPort}) {
            // Template 162 is left out, and so is Back on 165, which starts a program and
            // reactivates the script once that ends.
            if (!dialog.control(button) || number == 162 || (number == 165 && button == Back))
                continue;
            dialog.reactivated = false;
            click(dialog, button);
            EXPECT_TRUE(dialog.reactivated && session().event == button) << number << ' ' << int(button);
        }
    }

    ScriptDialog withoutExit(137);
    withoutExit.show();
    withoutExit.close();
    EXPECT_TRUE(withoutExit.isVisible() && !withoutExit.reactivated);
    ScriptDialog welcome(100);
    click(welcome, Help);
    EXPECT_TRUE(helpCalls == 1 && !welcome.reactivated);
    EXPECT_FALSE(welcome.send(Reinitialise));
    EXPECT_TRUE(ScriptDialog(159).reactivated);
}

TEST_F(SetupDialogs, ChoicesGoToTheirSymbols)
{
    symbol(";SN_IDXB_N") = "1";
    ScriptDialog kernels(117);
    EXPECT_TRUE(kernels.isChecked(ids::FirstRadio));
    click(kernels, ids::FirstRadio + 1);
    click(kernels, ids::FirstCheckBox);
    EXPECT_EQ(symbol(";SN_IDC_FOCUS") + symbol(";SN_IDXB_N"), "2330");

    symbol(";SN_ListIdx") = "2";
    list(";SN_IDXB_N") = {"0", "1"};
    ScriptDialog chain(156);
    EXPECT_TRUE(chain.control(ids::FirstRadio + 2)->isHidden() && chain.control(ids::FirstCheckBox + 1)->isHidden());
    click(chain, ids::FirstCheckBox);
    click(chain, ids::FirstRadio);
    EXPECT_FALSE(chain.control(ids::FirstCheckBox)->isEnabled());
    click(chain, Ok);
    // The first item goes from 0 to 1: the tick counts although its box was disabled before Ok.
    EXPECT_THAT(list(";SN_IDXB_N"), ElementsAre("1", "1"));
}

TEST_F(SetupDialogs, ASortedListAnswersInTheScriptsOrder)
{
    list("interfaces") = {"Pacific", "Central", "Eastern"};
    symbol(";SN_ListIdx") = "4";
    ScriptDialog zones(155);
    EXPECT_EQ(zones.controlText(ids::List), "Pacific");
    doubleClick(zones, ids::List, 0);
    // Sorted, the rows are Central, Eastern, Pacific; row 0 is the script's second item, counted
    // from 1.
    EXPECT_EQ(symbol(";SN_ListIdx"), "2");
    EXPECT_EQ(session().event, Continue);
}

TEST_F(SetupDialogs, AnEditKeepsItsSelection)
{
    symbol(";SN_IDET_1") = "/opt/net";
    ScriptDialog dialog(115);
    activate(dialog);
    auto* edit = dialog.control<QLineEdit>(ids::FirstEdit);
    EXPECT_EQ(edit->selectedText(), "/opt/net");
    edit->setSelection(1, 3);
    QTest::keyClick(edit, Qt::Key_Tab);
    // A line edit that gains focus by Tab selects its whole text by default; the dialog has to
    // bring back the selection it had, here the 3 characters from offset 1.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->selectedText(), "opt");
}

TEST_F(SetupDialogs, TheBrowserWalksADrive)
{
    std::filesystem::create_directories("disk/Apps/Net Tools");
    session().drives['D'] = here / "disk";
    symbol(";SN_IDET_1") = "D:\\Apps\\new";
    const test::ModalScript user({in(164, [](auto& dialog) { doubleClick(dialog, ids::DirectoryList, 2); })});
    BROWSERDLG();
    // The answer is a path of the file system, not the drive form the symbol began with.
    EXPECT_EQ(symbol(";SN_IDET_1"), here / "disk/Apps/Net Tools");
    EXPECT_EQ(symbol(";SN_IDRet"), "215");
}

TEST_F(SetupDialogs, TheWorkgroupSetupRunsOnce)
{
    // The program appends its argument to runs, so a second start would show as a second line.
    std::filesystem::permissions(test::makeFile("source/winsetup", "#!/bin/sh\necho $1 >> runs\n"),
                                 std::filesystem::perms::owner_all);
    symbol("windowsdir") = here / "source";
    ScriptDialog dialog(165);
    click(dialog, Back);
    click(dialog, Back);
    ASSERT_TRUE(comesTrue([&] { return dialog.reactivated; }));
    EXPECT_EQ(test::textOf("source/runs"), "/Z\n");
}

TEST_F(SetupDialogs, TheMaskFollowsTheAddressUntilItIsTyped)
{
    ScriptDialog dialog(128);
    activate(dialog);
    const auto maskFor = [&](const char* address) {
        dialog.focusControl(ids::Address);
        dialog.setControlText(ids::Address, address);
        dialog.focusControl(ids::Mask);
        return dialog.controlText(ids::Mask);
    };
    EXPECT_EQ(maskFor("10.1.2.3"), "255.0.0.0");
    EXPECT_EQ(maskFor("172.16.2.3"), "255.255.0.0");
    dialog.setControlText(ids::Mask, "255.255.240.0");
    EXPECT_EQ(maskFor("10.1.2.3"), "255.255.240.0");
}

TEST_F(SetupDialogs, NameServersAreKeptForEachService)
{
    symbol(";SN_NameResolution") = "DNS";
    symbol(";SN_NISSvr1") = "10.0.0.9";
    ScriptDialog dialog(130);
    EXPECT_TRUE(dialog.control(ids::NisDomain)->isHidden());
    dialog.setControlText(ids::FirstServer + 1, "224.0.0.1");
    click(dialog, ids::UseNis);
    // The same fields show the servers of the chosen service, so the NIS server replaces the DNS
    // ones until UseDns is clicked.
    EXPECT_EQ(dialog.controlText(ids::FirstServer), "10.0.0.9");
    click(dialog, ids::UseDns);
    click(dialog, Continue);
    // The address typed before the switch is back in its DNS symbol. Being of a class that
    // checkAddress refuses, it makes Continue report an error and the field to focus.
    EXPECT_TRUE(COMPARESYMBOLVALUE("@;SN_DNSSvr2 @;SN_IDC_FOCUS @;SN_IDC_ERROR", "224.0.0.1 33 2"));
    click(dialog, Back);
    EXPECT_TRUE(COMPARESYMBOLVALUE("@;SN_IDC_FOCUS @;SN_IDC_ERROR", "0 0"));
}

TEST_F(SetupDialogs, TheSummaryOffersWhatItsListAllows)
{
    ScriptDialog dialog(147);
    select(dialog, ids::List, 1);
    click(dialog, MakeDefault);
    EXPECT_EQ(symbol(";SN_IDLT_1"), "2");
    EXPECT_TRUE(dialog.controlText(ids::FirstStatic).contains("PPP"));
    // Of these two buttons an empty list allows Add alone and a list of four Continue alone; focus
    // goes to the enabled one. Reinitialise makes the open dialog look at the list again.
    for (const size_t count : {0, 4}) {
        list("interfaces").resize(count);
        dialog.send(Reinitialise);
        EXPECT_EQ(dialog.control(Add)->isEnabled(), count == 0);
        EXPECT_EQ(dialog.control(Continue)->isEnabled(), count == 4);
        EXPECT_EQ(dialog.focusWidget(), dialog.control(count == 0 ? Add : Continue));
    }
}

TEST_F(SetupDialogs, TheCardAcceptsWhatItHasStored)
{
    list("resources")[13] = "0x301";
    // One answer serves two dialogs: the complaint may come for the first alone, whose Continue
    // stores choices that are in the list.
    const test::ModalScript user({test::answerMessage("The value 0x301 is not among")});
    for (const char* interrupt : {"Ten", "Three"}) {
        ScriptDialog dialog(124);
        EXPECT_EQ(dialog.controlText(ids::FirstComboBox), interrupt);
        EXPECT_EQ(dialog.controlText(ids::FirstComboBox + 1), "0x280");
        dialog.setCurrentItem(ids::FirstComboBox, 0);
        click(dialog, Continue);
    }
    EXPECT_EQ(list("resources")[5] + list("resources")[6], "3Three");
}

TEST_F(SetupDialogs, CancelUndoesTheCardsSettings)
{
    // Plain auto copies the list, which the dialog is about to change through the session; a
    // reference would compare equal to itself.
    const auto before = list("settings");
    ScriptDialog dialog(125);
    EXPECT_THAT(dialog.items(ids::List), ElementsAre("Connector", "Node address"));
    dialog.setCurrentItem(ids::FirstComboBox, 1);
    // Has to stand before the next select, since leaving Connector with a changed value asks
    // whether to keep it.
    const test::ModalScript user({test::answerMessage("new value of Connector", "Yes")});
    select(dialog, ids::List, 1);
    EXPECT_TRUE(dialog.isChecked(ids::ValueAbsent));
    click(dialog, ids::ValuePresent);
    click(dialog, Set);
    EXPECT_EQ(list("settings")[5] + list("settings")[21], "BNC0020AF000001");
    click(dialog, Exit);
    // Exit takes back both the value confirmed by Yes and the one stored by Set.
    EXPECT_EQ(list("settings"), before);
}

TEST_F(SetupDialogs, OnlyATypedPortJoinsThePorts)
{
    list(";SN_INDX_N") = {"1", "0", "0"};
    ScriptDialog dialog(157);
    dialog.setControlText(ids::PortBox, "/dev/ttyUSB0");
    click(dialog, TestPort);
    EXPECT_THAT(list("commport"), ElementsAre("COM1", "COM2", "/dev/ttyUSB0"));
    EXPECT_THAT(list(";SN_INDX_N"), ElementsAre("3", "0", "0"));
    dialog.control(ids::ModemBox)->setProperty("currentIndex", 1);
    EXPECT_EQ(dialog.controlText(ids::SpeedBox), "57600");
}

TEST_F(SetupDialogs, PortsAreTestedInTurn)
{
    const test::FakeModem good;
    const test::FakeModem bad;
    list("commport") = {"LPT1", good.port(), bad.port()};
    {
        ScriptDialog dialog(162);
        click(dialog, TestAll);
        good.say("OK\r\n");
        ASSERT_TRUE(comesTrue([&] { return dialog.controlText(ids::TestResults).count('\n') >= 2; }));
        // The bad modem speaks once two lines are there, for its turn comes after LPT1, which is
        // refused by its name, and the good one.
        bad.say("ERROR\r\n");
        ASSERT_TRUE(comesTrue([&] { return dialog.controlText(ids::TestResults).count('\n') == 3; }));
        EXPECT_EQ(dialog.controlText(ids::TestResults).toStdString(), "LPT1: This is not the name of a port.\n"
                                                                          + good.port() + ": A modem answers.\n"
                                                                          + bad.port() + ": No modem answers.\n");
    }
    list(";SN_INDX_N")[0] = "2";
    ScriptDialog single(162, true);
    // The digit 0 is the short form of OK and counts as an answer as well.
    good.say("0\r");
    EXPECT_EQ(single.run(), 0);
    EXPECT_EQ(symbol(";SN_TestResult"), good.port() + ": A modem answers. It is ready for use.\r\r\n");
}

} // namespace glancer::installer
