#pragma once

// Text that has been set. Lengths are in twips; an offset counts the characters of the Typesetter's text.

#include "display/document/illustration.h"
#include "display/document/typefaces.h"

namespace glancer::document {

/// A stretch of a line in one format, or a tab, or a picture.
struct Piece {
    qsizetype offset = 0;
    QString text;
    double x = 0;
    double width = 0;
    /// What justifying adds to each blank.
    double stretch = 0;
    /// Null for a tab or a picture.
    const Typeface* face = nullptr;
    QRgb color = 0;
    /// Above 0 for a picture. One that is not shown keeps its place.
    double pictureHeight = 0;
    Illustration* picture = nullptr;

    double advance(QChar character) const;
};

struct Line {
    QRectF rect;
    double ascent = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    /// Their x counts from the rectangle's left side.
    std::vector<Piece> pieces;

    double xOf(qsizetype offset) const;
    qsizetype offsetAt(double x) const;
};

struct Selection {
    qsizetype from = 0;
    qsizetype to = 0;
    QColor color;
};

/// A paragraph, a row of a table, or several of them.
struct Box {
    double width = 0;
    double height = 0;
    std::vector<Line> lines;
    std::vector<QRectF> cells;

    void add(Box other, QPointF at);
    /// Takes away the lines that end above that height, and at least one.
    Box takeTop(double room);
    double firstLineBottom() const;
    void paint(QPainter& painter, const QRectF& visible, const Selection& selection = {}) const;
};

} // namespace glancer::document
