#include "convmgr/tests/fixture.h"
#include "include/qbres.h"
#include "tests/support/ui.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>

namespace glancer::test {
namespace {

using namespace qbres::conversion;

QString textAt(QWidget* dialog, int id)
{
    return dialog->findChild<QLabel*>(QString::number(id))->text();
}

class ConversionDialog : public Installation {
protected:
    /// `watch` sees each of the dialog's messages.
    ConvertStatus convert(ConvertRequest request, std::function<void(QWidget* dialog, uint32_t message)> watch)
    {
        static decltype(watch) watcher;
        watcher = std::move(watch);
        request.ownerWindow = &owner;
        request.flags = qbcm::ShowProgress | qbcm::OfferCancel | qbcm::HasHook;
        request.hook = [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
            if (message != qbcm::commandMessage)
                watcher(dialog, message);
            return 0;
        };
        owner.show();
        return library.entry<decltype(CONVERTDOC)>(qbcm::convertDocumentOrdinal)(&request);
    }

    QWidget owner;
    const Module library = Module::load(qbcm::fileName);
};

TEST_F(ConversionDialog, NamesBothDocumentsAndCountsUp)
{
    ConvertRequest request = requestFor(DocumentClass::WordProcessing, "aa", "bb");
    request.temporaryTarget = true;
    QStringList shown;
    const ConvertStatus status = convert(request, [&](QWidget* dialog, uint32_t) {
        shown.clear();
        for (const int id : {SourceNameLabel, SourceFormatLabel, TargetNameLabel, TargetFormatLabel, ProgressLabel})
            shown << textAt(dialog, id);
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(status, ConvertStatus::Succeeded);
    EXPECT_EQ(shown.join('/').toStdString(), "source/Graphics Interchange Format (GIF)/"
                                                 + Path(target).filename().native()
                                                 + " (Temporary File)/Second/Progress (99%)");
    EXPECT_TRUE(std::filesystem::remove(target));
    EXPECT_TRUE(owner.findChildren<QWidget*>().empty());
}

TEST_F(ConversionDialog, EscapeStopsAnEngineAndTheOwnerStaysOpenUntilThen)
{
    makeFile(source, "freeze");
    const ConvertStatus status =
        convert(requestFor(DocumentClass::RasterImage, "gif", "bmp"), [&](QWidget* dialog, auto) {
            QCloseEvent closeBox;
            QApplication::sendEvent(owner.windowHandle(), &closeBox);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    EXPECT_EQ(status, ConvertStatus::Cancelled);
    EXPECT_EQ(textOf(target), "old");
    EXPECT_TRUE(owner.isVisible());
}

TEST_F(ConversionDialog, QuittingEndsTheTranslation)
{
    makeFile(source, "aasw:linger");
    const auto quit = [](QWidget*, uint32_t) { QApplication::exit(); };
    EXPECT_EQ(convert(requestFor(DocumentClass::WordProcessing, "aa", "aa"), quit), ConvertStatus::Failed);
    EXPECT_EQ(textOf(target), "old");
}

} // namespace
} // namespace glancer::test
