/*
 * Runs a modal dialog with a list of faces, an editable size and a sample that follows both, and
 * writes the choice into the record on OK. The constructor fills the controls, connects their
 * notices and then draws the first sample itself. OK is enabled only for a size from 1 to 200.
 */
#include "options/font_dialog.h"

#include "include/glpref.h"
#include "include/qbres_options.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"

#include <QFontDatabase>

namespace glancer::options {

namespace {

using namespace qbres::pages;

constexpr int largestSize = 200;

/// The record has only so much room, and the registry keeps the name between apostrophes.
bool canBeStored(const QString& face)
{
    // The length counts in UTF-8 bytes, so an accented letter takes two or more. The comparison is
    // strict to leave a byte for the ending null.
    return size_t(face.toUtf8().size()) < sizeof(ViewerOptions::textFaceName) && !face.contains('\'');
}

/// The present face is among them even where another one stands in for it.
QStringList facesWith(const QString& present)
{
    QStringList faces = QFontDatabase::families(QFontDatabase::Latin);
    faces.removeIf([](const QString& face) { return !QFontDatabase::isSmoothlyScalable(face) || !canBeStored(face); });
    if (!faces.contains(present))
        faces.append(present);
    return faces;
}

class TextFontDialog final : public ui::Dialog {
public:
    TextFontDialog(const ui::Resources& resources, QWidget* owner, const QString& face, int size)
        : Dialog(resources, FontDialog, owner)
    {
        setItems(FontFaceList, facesWith(face));
        // facesWith() puts the present face into the list, so there is an entry to select even if
        // the font is not installed.
        setCurrentItem(FontFaceList, int(items(FontFaceList).indexOf(face)));

        QStringList sizes;
        for (const int standard : QFontDatabase::standardSizes())
            sizes.append(QString::number(standard));
        setItems(FontSizeBox, sizes);
        // A size that is not a standard one has no entry and gives -1; the text set next shows it
        // all the same.
        setCurrentItem(FontSizeBox, int(sizes.indexOf(QString::number(size))));
        setControlText(FontSizeBox, QString::number(size));

        // Without this a sample in a large font would ask for more room and stretch the dialog.
        control(SampleText)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        on(FontFaceList, ui::Notice::SelectionChanged, [this] { showSample(); });
        on(FontSizeBox, ui::Notice::SelectionChanged, [this] { showSample(); });
        on(FontSizeBox, ui::Notice::TextEdited, [this] { showSample(); });
        showSample();
        ASCIIHOOKDLGPROC(this, glpref::InitDialog, 0, 0);
    }

    QString face() const { return controlText(FontFaceList); }
    int64_t points() const { return leadingNumber(controlText(FontSizeBox).toStdString()).value_or(0); }

private:
    void showSample()
    {
        const bool usable = points() >= 1 && points() <= largestSize;
        enableControl(ui::IDOK, usable);
        if (usable)
            control(SampleText)->setFont(QFont(face(), int(points())));
    }
};

} // namespace

void chooseTextFont(const ui::Resources& resources, QWidget* owner, ViewerOptions& options)
{
    TextFontDialog dialog(resources, owner, ui::toQt(fieldText(options.textFaceName)), options.textFontSize);
    if (dialog.exec() != ui::IDOK)
        return;
    copyText(options.textFaceName, dialog.face().toStdString());
    // The number fits, as OK needs a size of at most 200.
    options.textFontSize = int16_t(dialog.points());
}

} // namespace glancer::options
