/*
 * Checks vector drawing by the pixels that come out. The Drawing tests mostly visit hand-made
 * objects with a SceneBuilder and paint the scene into a small image; the VectorView tests write
 * WMF files, open them in an engine window and look at its picture, the clipboard or a printed
 * page. Red on white is the usual probe, since the red area gives the place and size of what was
 * drawn. Objects count y upwards and pixels count it downwards, so y 40 in a sheet of 100 is pixel
 * row 60.
 */
#include "display/tests/engine.h"
#include "display/vector/scene_builder.h"
#include "filters/vector/tests/drawings.h"
#include "include/qbres.h"
#include "tests/support/graphic_objects.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>

namespace glancer::test {
namespace {

using namespace vapi;

constexpr Rgb red{255, 0, 0}, blue{0, 0, 255};
constexpr FillAttributes solidRed{.style = FillStyle::Solid, .color = red};

/// 100 pixels square, on white.
QImage painted(ObjectList& objects, Bounds bounds = {0, 0, 100, 100}, ColorModel model = ColorModel::Rgb)
{
    // Width and height are equal, so the sheet is square like the image, and the bounds alone set
    // the scale.
    display::SceneBuilder builder({.width = 1, .height = 1, .bounds = bounds, .colorModel = model});
    for (const ObjectPtr& object : objects.take())
        builder.visit(*object);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    display::paintScene(painter, builder.scene(), image.rect());
    return image;
}

// Each of the four numbers may be off by 3 pixels, which leaves room for smoothed edges and
// rounding.
MATCHER_P4(Covers, x, y, width, height, "")
{
    *result_listener << arg.x() << ' ' << arg.y() << ' ' << arg.width() << " x " << arg.height();
    return std::max({std::abs(arg.x() - x), std::abs(arg.y() - y), std::abs(arg.width() - width),
                     std::abs(arg.height() - height)})
           <= 3;
}

QRect redArea(ObjectList& objects, Bounds bounds = {0, 0, 100, 100})
{
    return areaOf(painted(objects, bounds), Qt::red);
}

TEST(Drawing, PutsTheFirstCornerOfTheBoundsAtTheLowerLeft)
{
    const auto box = [](Bounds bounds) {
        return redArea(ObjectList().set(solidRed).rectangle({0, 0}, {20, 40}), bounds);
    };
    EXPECT_THAT(box({0, 0, 100, 100}), Covers(0, 60, 20, 40));
    // 200 units on 100 pixels halve everything: x 0 lands at 50, and the top at y 40 lands 20
    // pixels above the middle, at row 30.
    EXPECT_THAT(box({-100, -100, 100, 100}), Covers(50, 30, 10, 20));
    // With 100, 100 at the lower left both axes run backwards: x 0 to 20 becomes 100 to 80, and y
    // 0 is at the top.
    EXPECT_THAT(box({100, 100, 0, 0}), Covers(80, 0, 20, 40));
}

TEST(Drawing, AVastSheetIsTrimmedToItsShapes)
{
    // A square of 20 has the sheet cut to a width of 21, and one of 30 leaves it at 100, so the
    // limit lies between them.
    for (const auto& [side, expected] : {std::pair{20, 21}, {30, 100}}) {
        QPainterPath square;
        square.addRect(5, 60, side, side);
        display::Scene scene{{100, 100}, {display::Shape{square}}};
        display::trimVastSheet(scene);
        EXPECT_EQ(qRound(scene.size.width()), expected);
        // The smaller square reached from x 5 to 25, beyond a width of 21, so it has to move along
        // with the cut.
        EXPECT_TRUE(QRectF({}, scene.size).contains(std::get<display::Shape>(scene.items[0]).path.boundingRect()));
    }
}

TEST(Drawing, PaintsEveryFigure)
{
    // An ellipse is its centre and the ends of two radii, and the turn from the first to the
    // second gives the direction of its arcs. Left to down is anticlockwise and right to down is
    // clockwise, so each arc below covers one quarter and not the other three.
    const EllipseBody leftward{{50, 50}, {10, 50}, {50, 30}}, clockwise{{50, 50}, {90, 50}, {50, 30}};
    // The full ellipse has radii (30, 0) and (40, 20), so it reaches the root of 900 + 1600, which
    // is 50, sideways and 20 upwards. The closed circle arcs run from 45 to 135 degrees at radius
    // 40, 28 to either side; the first goes down to the centre, and the chord stops 28 above it.
    // Open arcs gain 2 pixels all round from their line of 4.
    const std::pair<GraphicObject, QRect> cases[] = {
        {{.type = OT_CIRCLE, .circle = {{30, 30}, 20}}, {10, 50, 40, 40}},
        {{.type = OT_ELLIPSE, .ellipse = {{50, 50}, {80, 50}, {90, 70}}}, {0, 30, 100, 40}},
        {{.type = OT_CIRCLEARC, .circleArc = {.points = {{20, 50}, {50, 80}, {80, 50}}}}, {18, 18, 64, 34}},
        {{.type = OT_CIRCLEARCCLOSE, .closedCircleArc = {ArcForm::Centred, {}, {{50, 50}, {51, 51}, {49, 51}}, 40}},
         {22, 10, 56, 39}},
        {{.type = OT_CIRCLEARCCLOSE,
          .closedCircleArc = {ArcForm::Centred, ArcClosure::Chord, {{50, 50}, {51, 51}, {49, 51}}, 40}},
         {23, 10, 54, 12}},
        {{.type = OT_ELLIPSEARCCLOSE, .closedEllipseArc = {{}, {leftward, {0, 50}, {50, 0}}}}, {10, 50, 40, 20}},
        {{.type = OT_ELLIPSEARC, .ellipseArc = {clockwise, {99, 50}, {50, 0}}}, {48, 48, 44, 24}},
    };
    for (const auto& [object, area] : cases) {
        EXPECT_THAT(redArea(ObjectList().set(solidRed).set(LineAttributes{LineStyle::Solid, 4, red}).add(object)),
                    Covers(area.x(), area.y(), area.width(), area.height()))
            << object.type;
    }
    EXPECT_THAT(redArea(ObjectList().set(MarkerAttributes{MarkerKind::Square, red, 10}).markers({{20, 20}, {60, 20}})),
                Covers(15, 75, 50, 10));
    const QImage image =
        painted(ObjectList().image({20, 0, 60, 80}, 1, 1, {red, blue}, {{0x00}, {0x00}, {0x80}, {0x80}}));
    // The picture stands on y 0 to 80, which is pixel rows 20 to 100, so row 30 samples its upper
    // half and row 90 its lower half.
    EXPECT_EQ(image.pixelColor(40, 30), Qt::red);
    EXPECT_EQ(image.pixelColor(40, 90), Qt::blue);
}

TEST(Drawing, LeavesHolesOpenAndTheWaysToThemWithoutAnEdge)
{
    ObjectList objects;
    objects.set(FillAttributes{LineStyle::Solid, 4, indexedColor(1), true, FillStyle::Solid, indexedColor(2)});
    // The colours come after the fill that names them, so an index must be looked up when a figure
    // is drawn, not when the fill is set.
    objects.colors(1, {blue, red});
    // The outline returns to its first corner, crosses to 40, 40 and runs round the inner ring, so
    // one list of points holds two rings and the way between them.
    objects.polygon({{0, 0}, {99, 0}, {99, 99}, {0, 99}, {0, 0}, {40, 40}, {70, 40}, {70, 70}, {40, 70}, {40, 40}});
    const QImage image = painted(objects, {0, 0, 100, 100}, ColorModel::Indexed);
    EXPECT_EQ(image.pixelColor(55, 45), Qt::white);
    EXPECT_EQ(image.pixelColor(40, 45), Qt::blue);
    // The way from 0, 0 to 40, 40 passes here. Red shows that no blue edge was drawn along it.
    EXPECT_EQ(image.pixelColor(20, 79), Qt::red);

    // Rings that turn the same way: the nonzero rule fills the hole.
    for (const FillRule rule : {FillRule::EvenOdd, FillRule::NonZero}) {
        FillAttributes fill = solidRed;
        fill.rule = rule;
        // The winding number inside the inner ring is 2: even, yet not zero.
        objects.set(fill).polygon({{0, 0}, {99, 0}, {99, 99}, {0, 99}, {0, 0}, {40, 40}, {70, 40}, {70, 70}, {40, 70}});
        EXPECT_EQ(painted(objects).pixelColor(55, 45), rule == FillRule::NonZero ? Qt::red : Qt::white) << int(rule);
    }
}

TEST(Drawing, PaintsDashesHatchesAndShades)
{
    const auto changesAlong = [](const QImage& image, QPoint step) {
        int changes = 0;
        // The condition tests the next pixel, because the body reads one step ahead.
        for (QPoint at(20, 20); image.rect().contains(at + step); at += step)
            changes += image.pixel(at) != image.pixel(at + step);
        return changes;
    };
    const auto filled = [](FillStyle style) {
        return painted(ObjectList().set(FillAttributes{.style = style, .pattern = 40}).rectangle({0, 0}, {100, 100}));
    };
    const auto line = [](LineStyle style) {
        // y 80 is pixel row 20, the row on which changesAlong starts.
        return painted(ObjectList().set(LineAttributes{style, 3}).polyline({{0, 80}, {100, 80}}));
    };
    EXPECT_EQ(changesAlong(filled(FillStyle::Horizontal), {1, 0}), 0);
    EXPECT_GT(changesAlong(filled(FillStyle::Horizontal), {0, 1}), 10);
    EXPECT_GT(changesAlong(filled(FillStyle::Rising), {1, 1}), 10);
    // A pattern of 40 lays 40 percent of black over white: 255 x 0.6 = 153.
    EXPECT_EQ(filled(FillStyle::Shade).pixelColor(50, 50), QColor(153, 153, 153));
    EXPECT_EQ(filled(FillStyle::Hollow).pixelColor(50, 50), Qt::white);
    EXPECT_EQ(changesAlong(line(LineStyle::Solid), {1, 0}), 0);
    EXPECT_GT(changesAlong(line(LineStyle::Dash), {1, 0}), 3);
}

TEST(Drawing, AlignsAndTurnsATextTogetherWithWhatIsAppended)
{
    const auto area = [](HorizontalAlignment horizontal, VerticalAlignment vertical, int16_t angle) {
        const TextAttributes attributes{red, 30, 0, horizontal, vertical, TextPath::Right, angle};
        return redArea(
            ObjectList().set(attributes, {.name = "Arial", .bold = true}).text({50, 50}, "H", false).appendText("H"));
    };
    // The letters stand on row 50, where 29 + 21 ends, and start just right of the point.
    EXPECT_THAT(area(HorizontalAlignment::Left, VerticalAlignment::Base, 0), Covers(52, 29, 39, 21));
    EXPECT_THAT(area(HorizontalAlignment::Centre, VerticalAlignment::Half, 0), Covers(30, 40, 39, 21));
    // 900 tenths of a degree are a quarter turn anticlockwise. The text runs upwards and ends at
    // the point, so it lies below row 50, and its top faces left, so it extends to the right of x
    // 50.
    EXPECT_THAT(area(HorizontalAlignment::Right, VerticalAlignment::Cap, 900), Covers(50, 52, 21, 39));
}

/// Two inches by one: red on the left, and a word on the right.
Data flag(const Data& moreRecords = {})
{
    using enum wmf::Function;
    // WMF stores the parameters of these calls last first: the extent is height 96, then width
    // 192, and the rectangle is bottom, right, top, left. Objects are numbered as they are
    // created, so 0 is the brush and 1 the font.
    return wmfFile({wmfRecord(SetWindowExt, le16(96, 192)), wmfRecord(CreateBrushIndirect, le16(0, 0xFF, 0, 0)),
                    wmfRecord(SelectObject, le16(0)), wmfRecord(Rectangle, le16(96, 96, 0, 0)),
                    wmfRecord(CreateFontIndirect, padded(le16(20), 20)), wmfRecord(SelectObject, le16(1)),
                    wmfRecord(TextOut, {le16(4), "flag", le16(40, 110)}), moreRecords});
}

TEST(VectorView, FillsTheWindowOrKeepsItsAspectAndCopiesItsTrueShape)
{
    Engine engine({400, 400});
    engine.open(makeFile("flag", flag()), FormatCode::Wmf);
    engine.options.vectorKeepAspect = false;
    engine.applyOptions();
    EXPECT_THAT(areaOf(engine.picture(), Qt::red), Covers(0, 0, 200, 400));

    ASSERT_TRUE(engine.send(VAPI_EDIT, Copy));
    // The copy ignores the stretched window: two to one within 1600 by 1600 is 1600 by 800, and
    // its left half is red.
    EXPECT_THAT(areaOf(QGuiApplication::clipboard()->image(), Qt::red), Covers(0, 0, 800, 800));

    ASSERT_TRUE(engine.chooseFromContextMenu(qbres::CommandKeepAspect));
    EXPECT_THAT(engine.commands, testing::ElementsAre(qbres::CommandKeepAspect));
    // Choosing from the menu only reports the command, so the test sends the change itself. The
    // sheet is then 400 by 200, centred from row 100.
    engine.send(VAPI_VIEW, SetKeepAspect, 1);
    EXPECT_EQ(engine.ask(VAPI_VIEW, GetKeepAspect), 1);
    EXPECT_THAT(areaOf(engine.picture(), Qt::red), Covers(0, 100, 200, 200));
}

TEST(VectorView, PrintsWhereTheOptionsSay)
{
    Engine engine;
    engine.options.vectorPrintMode = PrintMode::Custom;
    engine.options.vectorPrintPercent = 200;
    engine.options.vectorHAlign = engine.options.vectorVAlign = PageAlignment::Near;
    engine.open(makeFile("flag", flag()), FormatCode::Wmf);
    engine.applyOptions();
    const Path pdf = engine.printToPdf();
    // The red inch doubles to two, which is 144 points of 1/72 inch.
    EXPECT_THAT(areaOf(pdfPage(pdf), Qt::red), Covers(19, 19, 143, 143));
    EXPECT_THAT(pdfText(pdf), testing::HasSubstr("flag"));
}

TEST(VectorView, ShowsWhatComesBeforeTheDamage)
{
    Engine engine({400, 400});
    // A record's length counts words, header included, and the header takes 3, so 1 is too short.
    // The flag's own records precede it.
    engine.open(makeFile("flag", flag({le32(1), le16(wmf::Function::Polygon)})), FormatCode::Wmf);
    EXPECT_EQ(engine.problem(), "This is not a valid file\na record is shorter than its header");
    EXPECT_FALSE(areaOf(engine.picture(), Qt::red).isEmpty());
}

/// A drawing of small octagons on a grid, each with a brush of its own, which takes a while to load.
Path manyFigures(int count)
{
    using enum wmf::Function;
    constexpr int cell = 16;
    // The smallest square grid that holds them all: 500,000 figures need a side of 708, and 708 x
    // 16 = 11328 still fits a signed 16-bit coordinate.
    const int side = int(std::ceil(std::sqrt(count)));
    ByteWriter out;
    const auto record = [&](wmf::Function function, std::initializer_list<int> words) {
        out.u32(wmf::recordHeaderWords + words.size()).u16(int(function));
        for (const int word : words)
            out.u16(uint16_t(word));
    };
    record(SetWindowExt, {side * cell, side * cell});
    for (int i = 0; i < count; ++i) {
        const int x = i % side * cell, y = i / side * cell;
        // The number of the figure, split into two words, makes the colour. The low word wraps in
        // the conversion to 16 bits: 65536 gives 0 and 1.
        record(CreateBrushIndirect, {0, i, i >> 16, 0});
        record(SelectObject, {0});
        record(Polygon, {8, x + 5, y, x + 11, y, x + 16, y + 5, x + 16, y + 11, x + 11, y + 16, x + 5, y + 16, x,
                         y + 11, x, y + 5});
        // Frees slot 0 for the next brush; without it, selecting 0 would find the first brush
        // again.
        record(DeleteObject, {0});
    }
    return makeFile("many", wmfFile(out.data()));
}

TEST(VectorView, CanBeClosedAtAnyMomentOfItsLoad)
{
    const Path file = manyFigures(500'000);
    const DetectionRecord detection{.formatCode = FormatCode::Wmf};
    OpenRequest request{.path = file.c_str(), .detection = &detection};
    // Right after the open, during the load, once the offer to stop it is up, and as the program closes.
    for (const int moment : {0, 1, 2, 3}) {
        QWidget frame; // the main window, which outlives the document's
        // The frame owns the engine as its child, so an assertion that returns early leaks
        // nothing.
        auto* engine = new Engine;
        engine->setParent(&frame);
        frame.show();
        engine->show();
        const auto offer = [&] { return frame.findChild<QDialog*>("dialog12"); };
        engine->send(VAPI_DOCUMENT, Open, &request);
        if (moment > 0)
            QTest::qWait(100);
        if (moment > 1) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return offer() && offer()->isVisible(); }, 20'000));
        }
        // A QPointer turns null when its dialog is destroyed, so the check below tells a deleted
        // dialog from a hidden one.
        const QPointer<QDialog> shown = offer();
        if (moment == 3)
            QApplication::closeAllWindows();
        delete engine;
        EXPECT_FALSE(shown) << "the offer to stop a load outlives it, at moment " << moment;
        QApplication::closeAllWindows();
        // Delivers what is still queued, so an event that outlived the engine shows up in this
        // round.
        QCoreApplication::processEvents();
    }
}

/// How far down the figures reach.
int inkedRows(const QImage& image)
{
    // Keeps the last row that is not white, plus one, so white gaps higher up do not matter; a
    // blank image gives 0.
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows = image.pixelColor(image.width() / 2, y) == Qt::white ? rows : y + 1;
    return rows;
}

TEST(VectorView, ShowsWhatHasArrivedAndAnswersAsItLoadsAndPaints)
{
    const Path file = manyFigures(500'000);
    const DetectionRecord detection{.formatCode = FormatCode::Wmf};
    OpenRequest request{.path = file.c_str(), .detection = &detection};
    Engine engine({300, 300});
    QElapsedTimer sinceLast;
    qint64 longestWait = 0;
    QTimer ticks;
    // A timer of 0 ms fires whenever the event loop is free, so the longest gap between two ticks
    // is the longest time the window could not answer.
    ticks.callOnTimeout([&] { longestWait = std::max(longestWait, sinceLast.restart()); });
    sinceLast.start();
    ticks.start(0);
    engine.send(VAPI_DOCUMENT, Open, &request);
    QTest::qWait(200);
    const int early = inkedRows(engine.picture());
    QTest::qWait(300);
    // Growth proves something only while the load is still running.
    ASSERT_TRUE(engine.progress.back() < 100) << "the drawing loads too fast to show it";
    EXPECT_GT(inkedRows(engine.picture()), early);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.progress.back() == 100; }, 60'000));
    // Painting goes on in slices after the load has reached 100.
    QTest::qWait(2000);
    EXPECT_LT(longestWait, 250) << "ms without an answer";
    EXPECT_GT(inkedRows(engine.picture()), 280);
}

TEST(VectorView, StopsLoadingWhileThereIsRoomToSayThatMemoryRanOut)
{
    if (!ScarceMemory::isPossible())
        GTEST_SKIP();
    const Path file = manyFigures(300'000);
    Engine engine({200, 200});
    {
        // Memory is short only within this block, so the checks after it have enough to take the
        // picture.
        const ScarceMemory scarce(128 << 20);
        engine.open(file, FormatCode::Wmf);
    }
    EXPECT_EQ(engine.problem(), "Out of Memory");
    const QImage shown = engine.picture();
    EXPECT_NE(shown.pixelColor(100, 5), Qt::white) << "what was loaded is shown";
    // Figures are stored from the top row down, so a load that stopped early leaves the bottom
    // white.
    EXPECT_EQ(shown.pixelColor(100, shown.height() - 5), Qt::white);
}

} // namespace
} // namespace glancer::test
