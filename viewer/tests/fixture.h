/*
 * Runs the application object inside the test process, against library doubles that SetUp() links
 * into a HOME of the test's own. start() has to come before the other helpers, since they reach
 * through app. engine() leads from a frame to the double its view holds, where a test reads what
 * was opened or sends notices. choose() plays a menu command together with the answers to the
 * dialogs it raises.
 */
#pragma once

#include "tests/support/ui.h"
#include "viewer/application.h"
#include "viewer/reports.h"
#include "viewer/tests/fake_engine.h"
#include "viewer/tests/installation.h"

#include <QLabel>
#include <QMenuBar>

namespace glancer::test {

using namespace qbres;
using namespace viewer;
using testing::ElementsAre;
using testing::IsEmpty;

/// The whole shell in this process, with the real detector and doubles for the rest.
class Viewer : public testing::Test {
protected:
    void SetUp() override
    {
        installDouble("vrnvapi", "engine_double");
        for (const char* library : {"convert", "glpref", "qblm"})
            installDouble(library);
    }

    CGLApp::Start start(const std::vector<std::string>& arguments = {}, const Path& manager = odma::fileName)
    {
        // The old application has to be gone first: the assignment alone would build the new one
        // while the old one still lived.
        app.reset();
        app = std::make_unique<CGLApp>(manager);
        return app->InitInstance({directory, arguments});
    }

    void open(const std::vector<std::string>& arguments) { app->ParseCommandLine({directory, arguments}); }

    void openLetters(int first, int last)
    {
        for (int i = first; i <= last; ++i)
            open({makeFile(fmt::format("letter{}", i), letter)});
    }

    CMainFrame& window() { return app->mainFrame(); }
    const std::vector<SharedFrame>& frames() { return window().documents().frames(); }
    QString field(const char* name) { return window().findChild<QLabel*>(name)->text(); }

    FakeEngine& engine(const SharedFrame& frame = {})
    {
        // Without a frame the active document is meant. The cast is unchecked and relies on
        // SetUp() having installed engine_double.
        CGLView& view = (frame ? frame : window().documents().active())->view();
        return *static_cast<FakeEngine*>(view.findChild<QWidget*>());
    }

    /// The item, as it looks when its menu opens.
    QAction& menuItem(int command)
    {
        // No menu is opened here, so the signal a popup sends before it shows is sent by hand.
        for (const QAction* popup : window().menuBar()->actions())
            Q_EMIT popup->menu()->aboutToShow();
        return *orThrow(ui::findAction(*window().menuBar(), command), {});
    }

    void choose(int command, std::vector<ModalScript::Step> answers = {})
    {
        const ModalScript user(std::move(answers));
        menuItem(command).trigger();
    }

    const Path directory = std::filesystem::current_path();
    std::unique_ptr<CGLApp> app;
};

inline std::vector<std::string> temporaryFiles()
{
    return filesIn(temporaryDirectory());
}

} // namespace glancer::test
