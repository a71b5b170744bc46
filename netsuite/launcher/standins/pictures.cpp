#include "netsuite/launcher/standins/pictures.h"

#include "netsuite/launcher/core/texts.h"
#include "platform/files.h"
#include "platform/ui/qt_text.h"

#include <QMessageBox>
#include <QPainter>
#include <qdrawutil.h>

namespace glancer::launcher {

using ui::toQt;

QFont helv(int pixels)
{
    QFont font("Helvetica");
    font.setPixelSize(pixels);
    return font;
}

QPixmap loadPicture(const Path& file)
{
    // Qt keeps what it has loaded from a file in its cache.
    return isRegularFile(file) ? QPixmap(toQt(file.native())) : QPixmap();
}

QIcon IconExtract(const IconSource& source)
{
    constexpr const char* ownIcons[] = {"launcher", "web", "connect", "hang_up", "startup", "launch_pad"};
    if (source.program.empty())
        return QIcon(QString(":/launcher/icons/%1.svg").arg(ownIcons[source.index]));

    const std::string name = source.program.stem();
    for (const Path& directory : {source.program.parent_path(), installationDirectory() / "pictures"}) {
        for (const char* extension : {".svg", ".png", ".ico"}) {
            if (const Path file = directory / (name + extension); isRegularFile(file))
                return QIcon(toQt(file.native()));
        }
    }
    return QIcon::fromTheme(toQt(name), QIcon(":/launcher/icons/program.svg"));
}

void DrawBlankButton(QPainter& painter, const QRect& face, bool pressed)
{
    const QBrush fill(pressed ? QColor(0x8F, 0x9F, 0xB5) : faceColour);
    qDrawWinButton(&painter, face, QPalette(faceColour), pressed, &fill);
}

void drawIcon(QPainter& painter, const QRect& within, const IconSource& source)
{
    constexpr int iconPixels = 32;
    QRect place(0, 0, iconPixels, iconPixels);
    place.moveCenter(within.center());
    IconExtract(source).paint(&painter, place);
}

void ZUL_AboutBox(QWidget* owner, const QIcon& icon)
{
    QMessageBox box(QMessageBox::NoIcon, toQt(text(Text::About) + programName),
                    QString("%1 %2\n\nThe networking suite's program launcher.").arg(programName, GLANCER_VERSION),
                    QMessageBox::Ok, owner);
    box.setIconPixmap(icon.pixmap(48));
    box.exec();
}

} // namespace glancer::launcher
