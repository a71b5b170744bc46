#include "platform/ui/dialog.h"
#include "platform/ui/help.h"
#include "platform/ui/windows.h"
#include "tests/support/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBrowser>

namespace glancer::test {
namespace {

using namespace ui;
using namespace ui::templates;

enum { Prompt = 100, Name, Metric, Inch, Fast, Slow, Cities, Browse, Missing };

const ResourceTable table{
    .strings = {{553, "%d of %s"}},
    .menus = {{1, {popup("&File", {{10, "&Open"}, menuSeparator(), popup("&More", {{11, "&Deep"}})})}}},
    .dialogs = {{7,
                 {"Sample", column({grid(2, {label(Prompt, "&Name:"), edit(Name)}),
                                    group("Units", {radio(Metric, "mm"), radio(Inch, "inch")}),
                                    row({radio(Fast, "Fast"), radio(Slow, "Slow")}), list(Cities).with(Sorted),
                                    buttons({button(Browse, "Browse"), okButton(), cancelButton()})})}}},
};
const Resources resources(table);

TEST(Resources, GiveStringsAndMenusById)
{
    EXPECT_EQ(resources.format(553, 2, "nine"), "2 of nine");
    EXPECT_EQ(resources.string(1), "");

    QMenuBar bar;
    int chosen = 0;
    fillMenu(bar, *resources.menu(1), [&](int id) { chosen = id; });
    findAction(bar, 11)->trigger();
    EXPECT_EQ(chosen, 11);
    EXPECT_EQ(findAction(bar, 12), nullptr);
}

TEST(Dialog, ReachesItsControlsById)
{
    Dialog dialog(resources, 7);
    int selections = 0;
    dialog.on(Cities, Notice::SelectionChanged, [&] { ++selections; });
    dialog.setControlText(Name, "Zoë");
    dialog.setControlText(Missing, "nothing happens");
    dialog.setItems(Cities, {"Rome", "bern", "Oslo"});
    dialog.setCurrentItem(Cities, 1);
    for (const int id : {Metric, Fast, Inch})
        dialog.setChecked(id);

    EXPECT_EQ(dialog.controlText(Name), "Zoë");
    EXPECT_EQ(dialog.controlText(Cities), "Oslo");
    EXPECT_EQ(selections, 0) << "the program's own changes are not reported";
    EXPECT_TRUE(dialog.isChecked(Inch) && dialog.isChecked(Fast) && !dialog.isChecked(Metric));
    EXPECT_EQ(dialog.control<QLabel>(Prompt)->buddy(), dialog.control<QLineEdit>(Name));
}

TEST(Dialog, EndsWithTheButtonThatHasNoHandler)
{
    Dialog dialog(resources, 7);
    int browsed = 0;
    dialog.onClick(Browse, [&] { ++browsed; });
    {
        const ModalScript script({[](QWidget& shown) {
            click(shown, Browse);
            click(shown, IDOK);
        }});
        EXPECT_EQ(dialog.exec(), IDOK);
    }
    EXPECT_EQ(browsed, 1);

    const ModalScript script({[](QWidget& shown) { QTest::keyClick(&shown, Qt::Key_Escape); }});
    EXPECT_EQ(dialog.exec(), IDCANCEL);
}

TEST(Application, ServesMailInItsEventLoop)
{
    struct Window : QWidget, Receiver {
        intptr_t receive(const Message& message) override { return last = message.lParam; }
        intptr_t last = 0;
    } window;
    EXPECT_EQ(ui::sendMessage(&window, 1, 0, 5), 5);

    const Mailbox mailbox("Sample", window);
    ASSERT_TRUE(postMessage(mailbox.address(), {.lParam = 6}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.last == 6; }));
}

TEST(Help, OpensAtTheContext)
{
    const Path file =
        makeFile("sample.html", "<pre>" + std::string(500, '\n') + "</pre><h2><a name=\"42\">Topic</a></h2>");
    QWidget owner;
    EXPECT_FALSE(showHelp(&owner, "missing.html", 1));
    ASSERT_TRUE(showHelp(&owner, file, 42));
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.findChild<QTextBrowser*>()->verticalScrollBar()->value() > 1000; }));
}

} // namespace
} // namespace glancer::test
