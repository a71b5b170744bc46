/*
 * Runs the options dialog through its exported entry and checks what reaches the record, the
 * registry and the viewer's mailbox. GLANCEROPTIONS blocks until the dialog closes, so edit sets
 * up a script beforehand: its first step works the dialog through a User and clicks the last
 * button, and the later steps answer the windows that open meanwhile. The fixture sets the units
 * and reads the stored options before each test, and changeEverything supplies inputs that several
 * tests share.
 */
#include "include/glpref.h"
#include "include/glreg.h"
#include "include/qbres.h"
#include "include/qbres_options.h"
#include "include/viewer_window.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/ui/dialog.h"
#include "tests/support/ui.h"

#include <QLineEdit>
#include <QTabWidget>

namespace glancer::test {
namespace {

using namespace qbres::pages;

// The values are tab indices, so their order has to match that of the dialog's pages. TabCount, 7,
// is the first index without a page.
enum Tab { Compressed, Fax, General, Pictures, Spreadsheets, Text, WordProcessor, TabCount };

/// The open dialog, as a user works it.
struct User {
    QTabWidget& tabs() const { return *dialog.findChild<QTabWidget*>(); }
    // Ids such as ZoomEdit occur on more than one page, so the helpers look on the page in view.
    ui::Page& page() const { return *static_cast<ui::Page*>(tabs().currentWidget()); }
    void type(int edit, const QString& text) const { page().setControlText(edit, text); }
    bool isEnabled(int id) const { return page().control(id)->isEnabled(); }

    void press(std::initializer_list<int> ids) const
    {
        for (const int id : ids)
            click(page(), id);
    }

    // Turning the tab makes the dialog check the page being left. If that page holds the user, the
    // presses land on it instead.
    void turnTo(int tab, std::initializer_list<int> presses = {}) const
    {
        tabs().setCurrentIndex(tab);
        press(presses);
    }

    QWidget& dialog;
};

class OptionsDialogTest : public testing::Test, public Receiver {
protected:
    void SetUp() override
    {
        // Inches, so that the expected twips do not depend on the machine's locale.
        setMetric(false);
        ASSERT_TRUE(READOPTIONS(&options));
    }

    static void setMetric(bool metric)
    {
        Profile::update("WIN.INI", [&](Profile& profile) { profile.setValue("intl", "iMeasure", metric ? "0" : "1"); });
    }

    /// `others` answer the dialogs that come up on the way.
    OptionsResult edit(const char* viewerName, int lastButton, const std::function<void(User)>& work,
                       std::vector<ModalScript::Step> others = {})
    {
        others.insert(others.begin(), [&](QWidget& dialog) {
            work({dialog});
            click(dialog, lastButton);
        });
        const ModalScript script(std::move(others));
        return GLANCEROPTIONS(nullptr, &options, viewerName, nullptr);
    }

    static std::string stored(const char* kind) { return *registry::value(registry::suiteKey("Options", kind)); }

    static std::vector<std::string> everythingStored()
    {
        // In tab order, except that Pictures has two values, one for raster images and one for
        // vector graphics.
        return {stored("CompressedFiles"), stored("Fax"),         stored("General"),   stored("RasterImages"),
                stored("VectorGraphics"),  stored("SpreadSheet"), stored("TextFiles"), stored("WordProcessor")};
    }

    intptr_t receive(const Message& message) override { return reloads += message.id == GLM_RELOADOPTIONS; }

    ViewerOptions options{};
    int reloads = 0;
    // The dialog looks up the viewer's mailbox by this class name, so its reload message arrives
    // here. Declared after `reloads`, which receive changes.
    Mailbox viewer{viewerWindowClass, *this};
};

void changeEverything(User user)
{
    user.turnTo(Compressed, {SaveToDiskRadio});
    user.turnTo(Fax, {FaxFullPageRadio, PrintFullPageRadio, AlignRightRadio, AlignTopRadio});
    user.type(ZoomEdit, "30");
    user.type(PrintPercentEdit, "40");
    user.turnTo(General, {TileVerticalRadio, ConfirmDeleteBox});
    user.turnTo(Pictures, {PictureCustomRadio, PrintCustomRadio, AlignLeftRadio, AlignBottomRadio});
    user.type(ZoomEdit, "400");
    user.type(PrintPercentEdit, "10");
    user.turnTo(Spreadsheets, {ObjectsBox, HeadingsOnRadio, GridlinesOffRadio});
    // FilterBox is clicked first because it is disabled by the end of the three clicks.
    user.turnTo(Text, {FilterBox, OemRadio, LandscapeRadio});
    EXPECT_FALSE(user.isEnabled(FilterBox));
    // In twips, 1.5 * 1440 = 2160, an empty text is 0, and 4 * 1440 = 5760.
    user.type(LeftMarginEdit, "1.5");
    user.type(RightMarginEdit, "");
    user.type(TopMarginEdit, "4");
    // A click in the upper half of the fourth spin control steps the bottom margin up by 0.1 inch,
    // to 1.1 * 1440 = 1584 twips.
    QTest::mouseClick(user.page().findChild<QWidget*>(QString::number(FirstSpin + 3)), Qt::LeftButton, {}, {3, 1});
    user.turnTo(WordProcessor, {ScaleTablesBox, HeadersFootersBox, ShowPicturesBox});
    EXPECT_FALSE(user.isEnabled(ZoomEdit));
    // PageLayoutRadio goes first, as the zoom field is off until then.
    user.press({PageLayoutRadio, ZoomCustomRadio});
    EXPECT_FALSE(user.isEnabled(ScaleTablesBox));
    user.type(ZoomEdit, "150");
}

TEST_F(OptionsDialogTest, EveryControlReachesTheRegistryAndDefaultsUndoesIt)
{
    EXPECT_EQ(edit(nullptr, ui::IDOK, changeEverything), OptionsResult::Saved);
    const auto changed = everythingStored();
    // The print and alignment choices made on Pictures show up in both picture values, which end
    // in "2 10 0 2".
    EXPECT_THAT(changed, testing::ElementsAre("2", "2 30 1 40 2 0", "0 3 0", "10 400 2 10 0 2", "1 2 10 0 2", "0 1 0",
                                              "2160 0 5760 1584 1 1 0 1 12 'Times New Roman'", "1 1 0 1 0 10 150"));
    EXPECT_EQ(reloads, 1);

    // Opening and confirming must lose nothing: 1584 twips show as 1.1" and are read back as 1584.
    edit(nullptr, ui::IDOK, [](User) {});
    EXPECT_EQ(everythingStored(), changed) << "the pages show what the record holds";

    setMetric(true);
    options.textFontSize = 20;
    options.textFaceName[0] = 'X';
    // Defaults resets the page in view, hence the loop. A metric margin goes to 25mm: 25 * 1440 /
    // 25.4 = 1417.3, stored as 1417.
    edit(nullptr, ui::IDOK, [](User user) {
        for (int tab = 0; tab < TabCount; ++tab)
            user.turnTo(tab, {DefaultsButton});
    });
    EXPECT_THAT(everythingStored(),
                testing::ElementsAre("1", "1 100 0 100 1 1", "0 0 1", "3 100 0 100 1 1", "0 0 100 1 1", "1 2 2",
                                     "1417 1417 1417 1417 0 0 1 0 12 'Times New Roman'", "0 0 1 1 1 1 100"));
}

TEST_F(OptionsDialogTest, CancelChangesNothingAndOnlySaveOnExitStores)
{
    const ViewerOptions before = options;
    const auto shipped = everythingStored();
    EXPECT_EQ(edit(nullptr, ui::IDCANCEL, changeEverything), OptionsResult::Cancelled);
    // The pages wrote to a copy, so the caller's record must match byte for byte.
    EXPECT_EQ(std::memcmp(&options, &before, sizeof before), 0);

    const auto withoutSaving = [](User user) {
        // The box starts ticked, so one click clears it. The last page visited must show it
        // cleared as well.
        user.press({SaveOnExitBox});
        changeEverything(user);
        EXPECT_FALSE(user.page().isChecked(SaveOnExitBox));
    };
    EXPECT_EQ(edit(nullptr, ui::IDOK, withoutSaving), OptionsResult::Confirmed);
    EXPECT_EQ(options.wpZoomPercent, 150);
    EXPECT_EQ(everythingStored(), shipped);
    EXPECT_EQ(reloads, 0);
}

TEST_F(OptionsDialogTest, OpensOnThePageOfTheViewer)
{
    // 8 is beyond the seven pages, and the dialog is then expected to open on the first tab.
    registry::setValue(registry::suiteKey("Tab", "Odd"), "Beyond 8");
    const std::pair<const char*, QString> cases[] = {
        {"", "General Options"}, {"Text", "Text Viewer Options"}, {"Odd", "Compressed Files Viewer Options"}};
    for (const auto& expected : cases)
        edit(expected.first, ui::IDCANCEL, [&](User user) { EXPECT_EQ(user.dialog.windowTitle(), expected.second); });

    // An empty script, as no dialog is due to open.
    const ModalScript noDialog({});
    EXPECT_EQ(GLANCEROPTIONS(nullptr, &options, "Unknown", nullptr), OptionsResult::Cancelled);
}

TEST_F(OptionsDialogTest, ANumberOutOfRangeHoldsTheUserOnItsField)
{
    const auto expectHeld = [](User user, Tab tab, int edit, const QString& text) {
        EXPECT_EQ(user.tabs().currentIndex(), tab);
        EXPECT_EQ(user.dialog.focusWidget(), user.page().control(edit));
        EXPECT_EQ(user.page().control<QLineEdit>(edit)->selectedText(), text);
    };
    setMetric(true);
    // 6000 twips are 105.8mm, shown as 106mm and over the limit of 100. The Text page is not
    // opened before OK, so it is left to confirm to find this.
    options.textMarginTop = 6000;
    const auto work = [&](User user) {
        user.press({PageLayoutRadio});
        user.type(ZoomEdit, "300");
        // Refused: the text is tidied to "300%" and the tab turned back.
        user.turnTo(Fax);
        expectHeld(user, WordProcessor, ZoomEdit, "300%");
        user.press({WrapRadio});
        EXPECT_TRUE(user.page().isChecked(PageLayoutRadio) && user.isEnabled(ZoomEdit));

        user.type(ZoomEdit, "200");
        click(user.dialog, ui::IDOK);
        expectHeld(user, Text, TopMarginEdit, "106mm");
        user.type(TopMarginEdit, "100");
    };
    edit("WordProcessor", ui::IDOK, work,
         {answerMessage("between 10 and 200%."), answerMessage("between 10 and 200%."),
          answerMessage("Top Margin must be set between 0 and 100mm.")});
    // 100 * 1440 / 25.4 = 5669.3, and the fraction is dropped.
    EXPECT_EQ(options.textMarginTop, 5669);
}

TEST_F(OptionsDialogTest, ThePagesAndTheFrameAnswerThroughTheExportedProcedures)
{
    const Module library = Module::load(glpref::fileName);
    auto* const wordProcessor = library.entry<glpref::WindowProcedure>(3);
    auto* const frame = library.entry<glpref::WindowProcedure>(14);
    auto* const plainPage = library.entry<glpref::WindowProcedure>(13);
    ASSERT_TRUE(wordProcessor && frame && plainPage && library.entry<glpref::WindowProcedure>(17));

    const auto work = [&](User user) {
        // Starts at 0 to show that the procedure writes it: the return value tells merely that the
        // message was handled.
        int16_t valid = 0;
        EXPECT_EQ(wordProcessor(&user.page(), glpref::PAGEM_VALIDATE, 0, reinterpret_cast<intptr_t>(&valid)), 1);
        EXPECT_EQ(valid, 1);
        user.press({PageLayoutRadio});
        user.type(ZoomEdit, "300");
        EXPECT_EQ(wordProcessor(&user.page(), glpref::PAGEM_LEAVE, 0, 0), 1) << "the page keeps the user";
        EXPECT_EQ(user.page().controlText(ZoomEdit), "300%");
        user.type(ZoomEdit, "30");
        EXPECT_EQ(wordProcessor(&user.page(), glpref::PAGEM_LEAVE, 0, 0), 0);

        EXPECT_EQ(frame(&user.dialog, glpref::PAGEM_SELECT, Fax, 0), 1);
        EXPECT_EQ(user.tabs().currentIndex(), Fax);
        EXPECT_EQ(user.dialog.windowTitle(), "FAX Viewer Options");
        EXPECT_EQ(frame(&user.dialog, glpref::PAGEM_SELECT, TabCount, 0), 0);

        valid = 0;
        EXPECT_EQ(plainPage(&user.page(), glpref::PAGEM_VALIDATE, 0, reinterpret_cast<intptr_t>(&valid)), 1);
        EXPECT_EQ(valid, 1);
    };
    EXPECT_EQ(edit("WordProcessor", ui::IDOK, work, {answerMessage("between 10 and 200%.")}), OptionsResult::Saved);
    // The dialog was confirmed from the Fax page, yet the number typed on WordProcessor is stored.
    EXPECT_EQ(options.wpZoomPercent, 30);
}

TEST_F(OptionsDialogTest, ChoosesAFontAndShowsHelp)
{
    QString face;
    const auto choose = [&](int button, const char* size) {
        return [=, &face](QWidget& window) {
            auto& dialog = static_cast<ui::Dialog&>(window);
            // The cancelled run picks another font and a size of 30, neither of which may stay.
            dialog.setCurrentItem(FontFaceList, button == ui::IDOK ? 0 : 1);
            dialog.setControlText(FontSizeBox, size);
            face = dialog.items(FontFaceList).first();
            click(dialog, button);
        };
    };
    const auto work = [&](User user) {
        user.press({ChangeFontButton, ChangeFontButton, qbres::HelpButton});
        EXPECT_EQ(user.page().controlText(FaceText), face);
        EXPECT_TRUE(user.dialog.findChild<QWidget*>("help"));
    };
    edit("Text", ui::IDOK, work, {choose(ui::IDOK, "10.5"), choose(ui::IDCANCEL, "30")});
    EXPECT_EQ(options.textFaceName, face);
    EXPECT_EQ(options.textFontSize, 10);
}

TEST_F(OptionsDialogTest, SaysWhenTheOptionsCannotBeStored)
{
    const FullDisk full(0);
    edit(nullptr, ui::IDOK, changeEverything, {answerMessage("Error storing options, disk full ?")});
    // The caller keeps the new options though storing them failed.
    EXPECT_EQ(options.wpZoomPercent, 150);
}

} // namespace
} // namespace glancer::test
