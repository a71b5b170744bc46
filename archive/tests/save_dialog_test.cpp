/*
 * Drives the dialog that completes a packing job when the command line leaves something open. Each
 * case builds a Job from arguments, lets a script act as the user while COMPLETEJOB runs the
 * dialog, and then checks the mode and output path written back into the job. Closing the dialog
 * must count as cancelling, and without a display the program must fail with a message.
 */
#include "archive/encap/job.h"
#include "tests/support/ui.h"

#include <QComboBox>
#include <QFileDialog>

namespace glancer::test {
namespace {

using namespace encap;
using enum EncapsulationMode;

/// As a person picks it: the dialog tells only of a choice made in its box.
void chooseType(QFileDialog& dialog, const QString& filter)
{
    // Setting the index from code does not emit activated, so the signals of a real choice are
    // sent by hand. The object name is that of Qt's own dialog, not a native one.
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(types->findText(filter));
    emit types->activated(types->currentIndex());
    emit types->textActivated(filter);
}

TEST(EncapDialog, CompletesTheJob)
{
    // The folder's name has a dot, which must not be taken for the start of the file's extension.
    std::filesystem::create_directory("v1.0");
    const struct {
        std::vector<const char*> arguments;
        QString offered, choice;
        EncapsulationMode mode;
        Path output;
    } cases[] = {
        {{"a.doc"}, "Binhex (*.hqx);Compress (*.Z);Tar (*.tar);UUencode (*.uue)", {}, Uuencode, "a.uue"},
        {{"a.doc"}, "Binhex (*.hqx);Compress (*.Z);Tar (*.tar);UUencode (*.uue)", "Compress (*.Z)", Compress, "a.Z"},
        {{"a", "b"}, "Tar (*.tar);UUencode (*.uue)", "Tar (*.tar)", Tar, "a.tar"},
        {{"-z", "a.doc"}, "Compress (*.Z)", {}, Compress, "a.Z"},
        {{"-h", "v1.0/a"}, "Binhex (*.hqx)", {}, BinHex, "v1.0/a.hqx"},
        {{"a", "b", "-oboth.tar"}, "Tar (*.tar);UUencode (*.uue)", "Tar (*.tar)", Tar, "both.tar"},
        {{"-z", "a \"b\".doc"}, "Compress (*.Z)", {}, Compress, "a \"b\".Z"},
    };
    for (const auto& expected : cases) {
        // Has to exist before COMPLETEJOB, which does not return until the dialog is closed. An
        // empty choice accepts the type that the dialog opens with.
        const ModalScript user({[&](QWidget& window) {
            auto& dialog = dynamic_cast<QFileDialog&>(window);
            EXPECT_EQ(dialog.nameFilters().join(';'), expected.offered);
            if (!expected.choice.isEmpty())
                chooseType(dialog, expected.choice);
            // QFileDialog makes accept protected; through the base class it is public, and the
            // virtual call still reaches the file dialog's own.
            static_cast<QDialog&>(dialog).accept();
        }});
        Job job = Job::fromArguments(expected.arguments);
        EXPECT_EQ(COMPLETEJOB(&job), DialogResult::Chosen);
        EXPECT_EQ(job.mode, expected.mode);
        EXPECT_EQ(job.output, absolute(expected.output));
    }

    const ModalScript user({[](QWidget& dialog) { dialog.close(); }});
    Job job{.files = {"a"}};
    EXPECT_EQ(COMPLETEJOB(&job), DialogResult::Cancelled);
}

TEST(EncapDialog, NeedsADisplay)
{
    // QT_QPA_PLATFORM is removed too, since it could select a Qt platform that needs no display.
    const RunResult result =
        shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + programPath("qbencap").string() + "' file");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, testing::HasSubstr("without a display"));
}

} // namespace
} // namespace glancer::test
