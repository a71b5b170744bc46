/*
 * Turns drawing calls into PostScript text that uses the short procedures of the prolog. The
 * attribute setters mostly just store their values, and each figure prints its pen and colours
 * when it is drawn; only the font and the fill rule are printed at once, and only on a change.
 * Closed figures print a path and then go through paintFigure, while open lines set the pen first
 * and end with S. Text relies on the interpreter's current point, which m_atEndOfText tracks so
 * that appendText knows whether it can go on from there.
 */
#include "filters/vector/eps/postscript.h"
#include "filters/vector/vector_writer.h"
#include "platform/text.h"

#include <cmath>

namespace glancer::eps {
namespace {

struct FontChoice {
    int size = 0;
    StandardFont font = StandardFont::Times;
    int style = 0;
    bool operator==(const FontChoice&) const = default;
};

/// How far the base line lies below a text's position.
int baselineDrop(VerticalAlignment alignment, int size)
{
    // A positive drop puts the base line below the position and a negative one above it. For size
    // 100, Top gives 100, Cap 75, Half 25 and Bottom -25.
    switch (alignment) {
    case VerticalAlignment::Top:
        return size;
    case VerticalAlignment::Cap:
        return 3 * size / 4;
    case VerticalAlignment::Half:
        return size / 4;
    case VerticalAlignment::Bottom:
        return -(size / 4);
    default:
        return 0;
    }
}

// One page of Encapsulated PostScript, in the picture's own coordinates at the picture's own size.
class EpsWriter final : public VectorWriter {
    /// A path of points ends with a blank, and a path of one line does not.
    enum class PathForm { OfPoints, OneLine };

    TargetFormat targetFormat() const override
    {
        return {WriterTag::Eps, FilterFormatId::Eps, PictureClass::Vector, ColorModel::Rgb};
    }

    void beginPicture() override
    {
        m_colors = ColorResolver(context->colorModel);
        printHead(out(), placementOf(*context), creatorName);
    }

    void endPicture() override { printTrailer(out()); }

    void setLine(const LineAttributes& line) override { m_line = line; }
    void setFill(const FillAttributes& fill) override
    {
        m_fill = fill;
        const bool evenOdd = fill.rule == FillRule::EvenOdd;
        // The prolog defines eo as false, which m_evenOdd matches at the start, so a picture that
        // never asks for the even-odd rule prints nothing here.
        if (std::exchange(m_evenOdd, evenOdd) != evenOdd)
            print(out(), "/eo {} def\n", evenOdd);
    }
    void setMarker(const MarkerAttributes& marker) override { m_marker = marker; }
    // No table goes into the file: colours are resolved to red, green and blue as they are
    // printed, so a change affects only later drawing.
    void setColors(int firstIndex, std::span<const Rgb> colors) override { m_colors.define(firstIndex, colors); }

    void setText(const TextAttributes& text) override
    {
        m_text = text;
        // The face is read from the argument below, and the stored copy keeps no pointer to a
        // record that the caller owns.
        m_text.face = nullptr;
        m_text.angle = withinTurn(text.angle);

        const FaceRecord face = text.face ? *text.face : FaceRecord{};
        const int height = characterHeight(text);
        // A font of size 0 has no inverse matrix, which stops an interpreter.
        const FontChoice font{height != 0 ? height : 1, standardFontFor(face, context->fontAliases), styleNumber(face)};
        // m_font starts with size 0, which no choice made here has, so the first call always
        // prints. SFS goes first because SFN scales the new font by the size that SFS stored.
        if (std::exchange(m_font, font) != font)
            print(out(), "{} SFS {} SFN\n", font.size, fontKey(font.font, font.style));
    }

    void drawPolyline(std::span<const Point> points, int disjoint) override
    {
        constexpr size_t pointsPerLine = 6;
        if (points.size() < 2)
            return;
        setUpLine();
        if (disjoint) {
            newPath();
            // Each pair of points is a line of its own, with a line break after every three. Of
            // seven points, the last has no partner and is not drawn.
            for (size_t end = 2; end <= points.size(); end += 2)
                print(out(), "{} M {} L {}", points[end - 2], points[end - 1], end % pointsPerLine == 0 ? "\n" : "");
        } else {
            printPath({points});
        }
        print(out(), "S\n");
    }

    void drawPolygon(std::span<const Point> points) override
    {
        if (points.size() >= 3 && figuresShow()) {
            printPath(ringsOf(points));
            paintFigure(PathForm::OfPoints);
        }
    }

    void drawRectangle(const RectangleBody& rectangle) override
    {
        if (!figuresShow())
            return;
        const auto [from, to] = rectangle;
        newPath();
        // Three sides are enough, as paintFigure closes the path with the fourth.
        print(out(), "{} M {} L {} L {} L", from, Point{from.x, to.y}, to, Point{to.x, from.y});
        paintFigure(PathForm::OneLine);
    }

    void drawCircle(const CircleBody& circle) override
    {
        if (!figuresShow())
            return;
        newPath();
        print(out(), "{} {} 0 360 A", circle.centre, circle.radius);
        paintFigure(PathForm::OneLine);
    }

    void drawEllipse(const EllipseBody& ellipse) override
    {
        // The arc operator takes a single radius, so an ellipse is drawn as a polygon of points.
        if (const auto arc = arcOf(ellipse))
            drawOutline(flatten(straightened(*arc)));
    }

    void drawCircleArc(const CircleArcBody& body, Closure closure) override
    {
        const auto arc = arcOf(body);
        if (!arc || (closure && !figuresShow()))
            return;
        // An open arc is a line and takes its pen from the line attributes. A closed one is a
        // figure, whose colours paintFigure prints after the path.
        if (!closure) {
            setUpLine();
            print(out(), " ");
        }
        newPath();
        print(out(), "{} {} {:.2f} {:.2f} A", arc->centre, arc->xRadius, arc->start, arc->end);
        // Closing the path then draws the other radius, from the centre back to the arc's start.
        // Without this line, closing gives the chord.
        if (closure == ArcClosure::Pie)
            print(out(), " {} L", arc->centre);
        if (closure)
            paintFigure(PathForm::OneLine);
        else
            print(out(), " S\n");
    }

    void drawEllipseArc(const EllipseArcBody& body, Closure closure) override
    {
        const auto arc = arcOf(body);
        if (!arc)
            return;
        Points points = flatten(*arc);
        if (closure == ArcClosure::Pie)
            points.push_back(arc->centre);
        if (closure)
            drawOutline(points);
        else
            drawPolyline(points, false);
    }

    void drawMarkers(std::span<const Point> points, bool joined) override
    {
        if (joined)
            drawPolyline(points, false);
        // Comes after the joining line, whose width and dashes would otherwise carry over to the
        // markers.
        print(out(), "1 SLS 1 SLT {} SC\n", m_colors.resolve(m_marker.color));
        for (const Point centre : points) {
            if (const auto outline = markerOutline(m_marker, centre))
                drawMarker(centre, *outline);
        }
    }

    void drawText(Point position, std::string_view text, bool) override
    {
        m_textPosition = position;
        // An empty text leaves no current point, so the next appendText starts afresh from the
        // stored position.
        m_atEndOfText = !text.empty();
        if (text.empty())
            return;
        // The drop is turned with the text. With a drop of 100, an angle of 0 lowers the start by
        // 100, and one of 900 tenths moves it 100 to the right instead.
        const int drop = baselineDrop(m_text.vertical, m_font.size);
        const double angle = m_text.angle * radiansPerTenth;
        print(out(), "{} SC {} {} M", m_colors.resolve(m_text.color), position.x + int(drop * std::sin(angle)),
              position.y - int(drop * std::cos(angle)));
        const bool rightAligned = m_text.horizontal == HorizontalAlignment::Right;
        show(text, rightAligned ? "PRT" : isCentred(m_text.horizontal) ? "PCT" : "PLT");
    }

    void appendText(std::string_view text, bool final) override
    {
        if (!m_atEndOfText) {
            drawText(m_textPosition, text, final);
        } else if (!text.empty()) {
            print(out(), "{} SC", m_colors.resolve(m_text.color));
            // The piece goes on from the current point, so it is shown from there whatever the
            // text's alignment is.
            show(text, "PLT");
        }
    }

    void drawImage(const RasterBody& placement, Image& image) override
    {
        // printImage works between gsave and grestore, which bring the current point back, so
        // m_atEndOfText stays as it is.
        printImage(out(), placement.bounds, image, [this] { reportProgress(); });
    }

    void show(std::string_view text, std::string_view procedure)
    {
        // Rotating turns the axes but leaves the current point where it is on the page, so the
        // text starts at the place set before. The opposite turn afterwards keeps later
        // coordinates upright: 450 gives "45.0 R" and then "-45.0 R".
        const auto turnAndEndLine = [&](int tenths) {
            if (tenths != 0)
                print(out(), " {:.1f} R", tenths / 10.0);
            print(out(), "\n");
        };
        turnAndEndLine(m_text.angle);
        printString(out(), text);
        print(out(), " {}", procedure);
        turnAndEndLine(-m_text.angle);
    }

    void drawMarker(Point centre, const MarkerOutline& outline)
    {
        using enum MarkerOutline::Form;
        newPath();
        // Strokes are separate lines, so every even point is a move. In the other forms only the
        // first point is, and the rest are joined to it.
        for (size_t i = 0; i < outline.points.size(); ++i)
            print(out(), "{} {} ", outline.points[i], (outline.form == Strokes ? i % 2 : i) == 0 ? 'M' : 'L');
        if (outline.form == Disc || outline.form == Ring)
            print(out(), "{} {} 0 360 A ", centre, outline.radius);
        print(out(), "{}\n", outline.form == Strokes ? "S" : outline.form == Ring ? "C S" : "PGF0");
    }

    void drawOutline(std::span<const Point> points)
    {
        if (points.size() >= 3 && figuresShow()) {
            printPath({points});
            paintFigure(PathForm::OfPoints);
        }
    }

    void newPath()
    {
        // N discards the interpreter's current point, so a text can't be continued after any path.
        m_atEndOfText = false;
        out().text("N ");
    }

    void printPath(const std::vector<std::span<const Point>>& subpaths)
    {
        constexpr int itemsPerLine = 5;
        newPath();
        int index = 0;
        for (const auto subpath : subpaths) {
            for (const Point& point : subpath) {
                // The break follows the points with index 5, 10 and so on: six points on the first
                // line and five on each later one. The index runs on across subpaths.
                const bool endsLine = index > 0 && index % itemsPerLine == 0;
                print(out(), "{} {} {}", point, &point == subpath.data() ? 'M' : 'L', endsLine ? "\n" : "");
                ++index;
            }
        }
    }

    void printPen(LineStyle style, int width, Color color)
    {
        print(out(), "{} SLS {} SLT {} SC", width, int(plainLineStyle(style)), m_colors.resolve(color));
    }

    void setUpLine()
    {
        printPen(m_line.style, m_line.width, m_line.color);
        print(out(), "\n");
    }

    // Callers check this before they print a path, and paintFigure relies on it: a figure without
    // an edge is taken to be filled.
    bool figuresShow() const { return isFilled(m_fill) || hasEdge(m_fill); }

    void paintFigure(PathForm form)
    {
        const Rgb color = m_colors.resolve(m_fill.color);
        // Without the blank, the path's last operator would run into the next number, as in
        // "L255", which PostScript reads as one name.
        if (form == PathForm::OneLine)
            print(out(), " ");
        if (hasEdge(m_fill)) {
            // Filling uses up the path, so it happens between GS and GR, which bring the path back
            // for the edge. The edge comes second and lies on top.
            if (isFilled(m_fill))
                print(out(), "GS {} SC PGF{} GR ", color, hatchNumber(m_fill.style));
            printPen(m_fill.edgeStyle, m_fill.edgeWidth, m_fill.edgeColor);
            print(out(), " C S\n");
        } else {
            print(out(), "{} SC PGF{}\n", color, hatchNumber(m_fill.style));
        }
    }

    ColorResolver m_colors;
    LineAttributes m_line{};
    FillAttributes m_fill{.style = FillStyle::Solid};
    MarkerAttributes m_marker{};
    TextAttributes m_text{};
    FontChoice m_font;
    Point m_textPosition{};
    /// Whether the interpreter has a current point from which a text can go on.
    bool m_atEndOfText = false;
    bool m_evenOdd = false;
};

} // namespace
} // namespace glancer::eps

GLANCER_WRITER_ENTRIES(glancer::eps::EpsWriter, EPS)
