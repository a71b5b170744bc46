// QBLM as the viewer calls it, with the real conversion manager and engines behind it.

#include "include/qbres_launching.h"
#include "launch/core/associations.h"
#include "launch/dialogs.h"
#include "launch/tests/fixtures.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "tests/support/ui.h"

#include <QComboBox>
#include <QLineEdit>

namespace glancer::test {
namespace {

using namespace launch;
using Step = ModalScript::Step;
using testing::IsEmpty;

// Passed to `ModalScript` apart from the steps, so a conversion uses up no step: a remembered
// launch converts with an empty list.
constexpr const char* conversionProgress = "dialog36";
constexpr const char* tiffName = "Tag Image File Format (TIFF)";

// The cast is to a reference, so a dialog without these controls throws `std::bad_cast` instead of
// giving null.
ui::Controls& controlsOf(QWidget& dialog)
{
    return dynamic_cast<ui::Controls&>(dialog);
}

Step press(int button)
{
    return [=](QWidget& dialog) { click(dialog, button); };
}

// The name is entered after the conversion, because choosing a conversion can rename the proposed
// file. The other way round, the name given here might not survive.
Step pickFile(const Path& file, const QString& conversion = "(none)")
{
    return [=](QWidget& dialog) {
        dialog.findChild<QComboBox*>(QString::number(ConversionBox))->setCurrentText(conversion);
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(ui::toQt(file.native()));
        dynamic_cast<QDialog&>(dialog).accept();
    };
}

/// The launch dialog stays while the steps of its Browse go by, so a step of its own has to go on afterwards.
Step browseThenLaunch(const QString& expectedRow)
{
    // The click on Browse returns when the file dialog has closed. The next step of the script
    // therefore runs inside this one, and the new row can be checked right after the click.
    return [=](QWidget& dialog) {
        click(dialog, BrowseButton);
        EXPECT_EQ(controlsOf(dialog).controlText(MainList), expectedRow);
        click(dialog, ConvertBox);
        click(dialog, RememberBox);
        click(dialog, LaunchButton);
    };
}

bool launches(const Path& document, std::vector<Step> steps)
{
    // Must exist before the call below, which does not return until its dialogs are done.
    const ModalScript script(std::move(steps), conversionProgress);
    return QBLMEXECUTE(document.c_str(), nullptr, 1, 0, nullptr, nullptr);
}

bool saves(const Path& document, std::vector<Step> steps)
{
    const ModalScript script(std::move(steps), conversionProgress);
    return LMSAVEAS(nullptr, nullptr, document.c_str(), nullptr);
}

TEST(LaunchDialog, AChoiceIsRememberedWithItsConversionUntilItIsCleared)
{
    const Path gif = makeGif("rose.gif");
    const Path program = makeProgram("my programs/paint it");
    const auto expectTiffRun = [&] {
        const std::string output = nextRunOf(program);
        EXPECT_THAT(run({"identify", std::string(lines(output).at(1))}).output, testing::HasSubstr(".tif TIFF 70x46"));
    };
    EXPECT_TRUE(launches(gif, {browseThenLaunch(ui::toQt(program.native())), pickFile(program, tiffName)}));
    expectTiffRun();
    // No steps: program and conversion both come from what the first launch remembered.
    EXPECT_TRUE(launches(gif, {}));
    expectTiffRun();

    std::filesystem::resize_file(gif, 400); // cut within its colour table
    // When the conversion fails, the user may still have the program open the document as it is.
    // No makes the launch fail, and Yes passes the GIF itself.
    EXPECT_FALSE(launches(gif, {answerMessage("native application import", "No")}));
    EXPECT_TRUE(launches(gif, {answerMessage("native application import", "Yes")}));
    EXPECT_EQ(nextRunOf(program), runOn(gif));

    {
        // The first click opens the question that the second step answers, and returns after that.
        // The cancel then closes the options.
        const ModalScript script({[](QWidget& dialog) {
                                      click(dialog, ui::IDOK);
                                      click(dialog, ui::IDCANCEL);
                                  },
                                  answerMessage("clear the selected launch actions", "Yes")});
        LAUNCHOPTIONSDIALOG(nullptr, nullptr);
    }
    const Step browseInVain = [](QWidget& dialog) {
        click(dialog, BrowseButton);
        EXPECT_EQ(controlsOf(dialog).items(MainList), QStringList{"WindowsDefaultAction"});
        click(dialog, ui::IDCANCEL);
    };
    // The GIF is no program, so picking it brings a message and adds no row. Cancelling still
    // returns true, so the result alone does not show that something was launched.
    EXPECT_TRUE(launches(gif, {browseInVain, pickFile(gif), answerMessage("You must associate to a program.")}));
}

TEST(LaunchDialog, TheExportedProceduresPressControlsAndKeys)
{
    // The procedures are fetched by ordinal, as another program would do it. Those called below
    // are kept; for 3, 6 and 16 it is enough that they exist.
    const Module library = Module::load(qblm::fileName);
    auto* const launchDialog = library.entry<WindowProcedure>(1);
    auto* const places = library.entry<WindowProcedure>(5);
    auto* const fileDialog = library.entry<WindowProcedure>(9);
    auto* const list = library.entry<WindowProcedure>(10);
    auto* const options = library.entry<WindowProcedure>(26);
    ASSERT_TRUE(launchDialog && places && fileDialog && list && options);
    ASSERT_TRUE(library.entry<WindowProcedure>(3) && library.entry<WindowProcedure>(6)
                && library.entry<WindowProcedure>(16));

    const Path gif = makeGif("rose.gif");
    const Path program = makeProgram("tools/paint");
    // Sends what pressing a control would send, with its id in `wParam`, and expects 1, the answer
    // for a handled message.
    const auto command = [](WindowProcedure* procedure, QWidget& window, int control) {
        EXPECT_EQ(procedure(&window, WM_COMMAND, uintptr_t(control), 0), 1);
    };
    const Step browseAndPick = [&](QWidget& dialog) {
        auto& controls = controlsOf(dialog);
        command(launchDialog, dialog, BrowseButton);
        QWidget* rows = controls.control(MainList);
        // The added row is selected and stands below at least one other, which the Up key needs.
        // If it is row 1, Down leaves it at 1, Up goes to 0, and Down returns to 1 before Delete
        // is tried.
        const int added = controls.currentItem(MainList);
        ASSERT_GT(added, 0);
        list(rows, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(controls.currentItem(MainList), added) << "nothing below the last row";
        list(rows, WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(controls.currentItem(MainList), added - 1);
        list(rows, WM_KEYDOWN, VK_DOWN, 0);
        list(rows, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(controls.currentItem(MainList), added) << "the removal was declined";
        // A command from the list itself launches the selected row; no button is pressed for it.
        command(launchDialog, dialog, MainList);
    };
    const Step pick = [&](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(ui::toQt(program.native()));
        command(fileDialog, dialog, ui::IDOK);
    };
    {
        const ModalScript script({browseAndPick, pick, answerMessage("delete this item", "No")});
        EXPECT_TRUE(QBLMEXECUTE(gif.c_str(), nullptr, 1, 0, nullptr, nullptr));
    }
    EXPECT_EQ(nextRunOf(program), runOn(gif));

    {
        const ModalScript script({[&](QWidget& dialog) { command(places, dialog, ui::IDCANCEL); }});
        char path[qblm::chosenPathBytes] = "";
        char targetId[qbcm::idBytes] = "";
        EXPECT_EQ(SEARCHFORCLASSAPP(DocumentClass::RasterImage, path, targetId, nullptr, 0, 0),
                  SearchResult::Cancelled);
    }
    {
        const ModalScript script({[&](QWidget& dialog) {
                                      command(options, dialog, ClearActionsButton);
                                      command(options, dialog, CloseButton);
                                  },
                                  answerMessage("clear the selected launch actions", "Yes")});
        // The launch above must have left an association, or the clearing below would prove
        // nothing.
        EXPECT_TRUE(hasAssociations());
        LAUNCHOPTIONSDIALOG(nullptr, nullptr);
    }
    EXPECT_FALSE(hasAssociations());
}

TEST(LaunchDialog, ASearchThatFindsNothingLeadsBackToTheFileDialog)
{
    const Path gif = makeGif("rose.gif");
    const Path gimp = makeProgram("bin/gimp");
    ::setenv("XDG_DATA_DIRS", "/nowhere", true);
    // Runs when the file dialog is back after the fruitless search. The desktop entry is created
    // here and not earlier, so that the first search finds nothing and the second finds gimp.
    const Step searchAgain = [&](QWidget& dialog) {
        makeFile(Path(std::getenv("XDG_DATA_HOME")) / "applications/gimp.desktop",
                 "[Desktop Entry]\nExec=" + gimp.native() + " %U\n");
        click(dialog, SearchButton);
    };
    // In order: the launch dialog, the file dialog, the places, the message, the file dialog
    // again, the places again, and the result. The first step then goes on in the launch dialog
    // and expects the row "GIMP".
    const ModalScript script({browseThenLaunch("GIMP"), press(SearchButton), press(SearchButton),
                              answerMessage("any applications for raster image documents"), searchAgain,
                              press(SearchButton), press(ui::IDOK)},
                             "dialog32");
    EXPECT_TRUE(QBLMEXECUTE(gif.c_str(), nullptr, 1, 0, nullptr, nullptr));
    // The convert box was clicked, but the program gets the GIF itself.
    EXPECT_EQ(nextRunOf(gimp), runOn(gif));
}

TEST(SaveAs, TheNameProposedForAChoiceIsTheOneWritten)
{
    // The document's name is proposed first, and a choice made while the name field lacks the focus renames the
    // target; a double quote belongs to the name.
    for (const auto& [name, proposed] :
         {std::pair{"rose.gif", "rose.tif"}, {"-o \"my\" rose.gif", "-o \"my\" rose.tif"}}) {
        const char* const proposal = proposed;
        const Path gif = makeGif(name);
        const std::string original = textOf(gif);
        const Step chooseTiff = [&](QWidget& dialog) {
            auto* conversions = dialog.findChild<QComboBox*>(QString::number(ConversionBox));
            // Takes the focus from the name field, without which the choice would not rename the
            // target. The dialog is then accepted with the proposed name untouched.
            conversions->setFocus();
            conversions->setCurrentText(tiffName);
            EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), proposal);
            dynamic_cast<QDialog&>(dialog).accept();
        };
        EXPECT_TRUE(saves(gif, {chooseTiff}));
        EXPECT_EQ(textOf(gif), original);
        // The "./" keeps `identify` from reading a name that begins with "-o" as an option.
        EXPECT_THAT(run({"identify", "./" + std::string(proposal)}).output, testing::HasSubstr(" TIFF 70x46"));
    }
}

TEST(SaveAs, AConversionThatFailsOrCrashesIsReportedAndKeepsTheTarget)
{
    const Path gif = makeGif("rose.gif");
    const Path target = makeFile("target.tif", "old");
    // The user agrees to overwrite before the conversion runs, so the old target must survive a
    // failure that comes after that consent. Nothing may stay in the temporary directory either.
    const auto expectFailure = [&](const Path& document, const DetectionRecord* detection = nullptr) {
        const ModalScript script({pickFile(target, tiffName), answerMessage("Overwrite", "Yes"),
                                  answerMessage("Conversion error. View log file?", "No")},
                                 conversionProgress);
        EXPECT_FALSE(LMSAVEAS(nullptr, nullptr, document.c_str(), detection));
        EXPECT_EQ(textOf(target), "old");
        EXPECT_THAT(filesIn(temporaryDirectory()), IsEmpty());
    };
    // Closing the dialog counts as success; false is kept for saves that went wrong.
    EXPECT_TRUE(saves(gif, {[](QWidget& dialog) { dialog.close(); }}));
    expectFailure(makeFile("cut.gif", textOf(gif).substr(0, 400)));
    {
        // The block ends the shortage before the folder, the link and the setting below have to be
        // written.
        const FullDisk full(2000);
        expectFailure(gif);
    }

    std::filesystem::create_directory("home");
    // Puts a test engine in the place of the raster engine by giving it that file name in the
    // folder that HOME names.
    std::filesystem::create_symlink(doublePath("picture_engine_double.so"), "home/qbraster.so");
    storeSetting("General", "HOME", std::filesystem::absolute("home").native());
    // The file holds just the word "crash", so its type has to be passed in for the save to treat
    // it as a picture.
    const DetectionRecord asGif{
        .documentClass = DocumentClass::RasterImage, .formatCode = FormatCode::Gif, .shortCode = "GIF"};
    expectFailure(makeFile("crashing", "crash"), &asGif);
}

} // namespace
} // namespace glancer::test
