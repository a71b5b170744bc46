#pragma once

// The networking suite's drawing helpers and its about box. Pictures and icons come from image files.

#include "netsuite/launcher/core/table.h"

#include <QFont>
#include <QIcon>

class QWidget;

namespace glancer::launcher {

constexpr QColor faceColour{0xDD, 0xE1, 0xE7};
constexpr QColor shadowColour{0x7F, 0x7F, 0x7F};

inline QRect toRect(const Box& box)
{
    return {box.x, box.y, box.width, box.height};
}

QFont helv(int pixels);
/// The size of the titles and of the connection names.
constexpr int textFontPixels = 12;

/// Null for a file that is no picture.
QPixmap loadPicture(const Path& file);
/// An executable has no icon in it. It takes NAME.svg, .png or .ico from beside itself or from the installation's
/// pictures, or else the icon theme's, or else a plain one.
QIcon IconExtract(const IconSource& source);

void DrawBlankButton(QPainter& painter, const QRect& face, bool pressed);
void drawIcon(QPainter& painter, const QRect& within, const IconSource& source);

void ZUL_AboutBox(QWidget* owner, const QIcon& icon);

} // namespace glancer::launcher
