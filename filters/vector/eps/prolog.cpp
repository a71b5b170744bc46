#include "filters/vector/eps/postscript.h"

#include <cmath>

namespace glancer::eps {

namespace {

constexpr std::string_view comments = R"(%%Pages: 1
%%Orientation: Portrait
%%DocumentFonts: Times-Roman Times-Italic Times-Bold Times-BoldItalic
%%+ Helvetica Helvetica-Oblique Helvetica-Bold Helvetica-BoldOblique
%%+ Courier Courier-Oblique Courier-Bold Courier-BoldOblique Symbol
%%EndComments
)";

// PTU takes the dashes of SLT from points to the picture's units. PGF1 to PGF6 stand for the hatches. They stay plain
// colours only where the interpreter has no patterns. Where eo is true, figures fill by the even-odd rule.
constexpr std::string_view procedures = R"(/A { arc } bind def
/C { closepath } bind def
/L { lineto } bind def
/M { moveto } bind def
/N { newpath } bind def
/S { stroke } bind def
/R { rotate } bind def
/GS { gsave } bind def
/GR { grestore } bind def
/CRANGE { exch 255 div def } bind def
/SFN { /cfn exch def cfn cfs scalefont setfont } bind def
/SFS { /cfs exch def cfn cfs scalefont setfont } bind def
/PLT { show } bind def
/PRT { dup stringwidth pop /tl exch def currentpoint /cy exch def /cx exch def
/cx cx tl sub def cx cy M show cx cy M } bind def
/PCT { dup stringwidth pop /tl exch def currentpoint /cy exch def /cx exch def
/cx cx tl 2 div sub def cx cy M show } bind def
/SLT { /arg0 exch def [] 0 setdash arg0 2 eq { [8 PTU 2 PTU] 0 setdash } if
arg0 3 eq { [3 PTU 3 PTU] 0 setdash } if arg0 4 eq { [8 PTU 2 PTU 2 PTU 2 PTU] 0 setdash } if
arg0 5 eq { [8 PTU 2 PTU 2 PTU 2 PTU 2 PTU 2 PTU] 0 setdash } if } bind def
/SLS { setlinewidth } bind def
/SC { /b CRANGE /g CRANGE /r CRANGE r g b setrgbcolor } bind def
/eo false def
/FR { eo { eofill } { fill } ifelse } bind def
/PGF0 { C FR } bind def
/PGF1 { C 255 0 0 SC FR } bind def
/PGF2 { C 0 255 0 SC FR } bind def
/PGF3 { C 0 0 255 SC FR } bind def
/PGF4 { C 255 255 0 SC FR } bind def
/PGF5 { C 255 0 255 SC FR } bind def
/PGF6 { C 0 255 255 SC FR } bind def
)";

/// Those that get the ISO encoding: Symbol keeps its own.
constexpr StandardFont textFonts[] = {StandardFont::Courier, StandardFont::Times, StandardFont::Helvetica};

void printFontNames(ByteWriter& out, std::string_view prefix)
{
    for (const StandardFont font : textFonts) {
        for (int style = 0; style < stylesPerFont; ++style)
            print(out, "\t/{:<4} /{}{:<21} findfont def\n", fontKey(font, style), prefix, postScriptName(font, style));
    }
}

void printFonts(ByteWriter& out)
{
    print(out, "/ISOLatin1Encoding where {{ pop\n");
    for (const StandardFont font : textFonts) {
        for (int style = 0; style < stylesPerFont; ++style) {
            print(out,
                  "\t/{0} findfont dup length dict begin\n"
                  "\t{{1 index /FID ne {{def}} {{pop pop}} ifelse}} forall\n"
                  "\t/Encoding ISOLatin1Encoding def currentdict end\n"
                  "\t/ISO{0} exch definefont pop\n",
                  postScriptName(font, style));
        }
    }
    printFontNames(out, "ISO");
    print(out, "}} {{\n");
    printFontNames(out, "");
    print(out, "}} ifelse\n");
    for (int style = 0; style < stylesPerFont; ++style)
        print(out, "/{:<4} /Symbol findfont def\n", fontKey(StandardFont::Symbol, style));
}

void printHatches(ByteWriter& out)
{
    struct Stroke {
        double x0, y0, x1, y1;
    };
    static constexpr Stroke strokes[] = {
        {0, 3.75, 15, 3.75}, {0, 11.25, 15, 11.25}, // horizontal
        {3.75, 0, 3.75, 15}, {11.25, 0, 11.25, 15}, // vertical
        {7.5, 0, 15, 7.5},   {0, 7.5, 7.5, 15},     // rising
        {7.5, 0, 0, 7.5},    {15, 7.5, 7.5, 15},    // falling
    };
    constexpr std::span all(strokes);
    const std::span<const Stroke> hatches[] = {all.subspan(0, 2), all.subspan(2, 2), all.subspan(4, 2),
                                               all.subspan(6, 2), all.first(4),      all.last(4)};

    print(out, "/languagelevel where {{ pop languagelevel 1 ne {{\n");
    for (int number = 1; const auto hatch : hatches) {
        // "<<" would be a syntax error to an interpreter of level 1, even in a branch that it does not take.
        print(out, "\t8 dict begin /PaintType 2 def /PatternType 1 def /TilingType 1 def\n"
                   "\t/BBox [0 0 15 SVM 15 SVM] def /XStep 15 SVM def /YStep 15 SVM def\n"
                   "\t/PaintProc {{ pop\n");
        for (const auto& [x0, y0, x1, y1] : hatch)
            print(out, "\t{} SVM {} SVM M {} SVM {} SVM L\n", x0, y0, x1, y1);
        print(out,
              "\t1 SVM SLS S }} def currentdict end\n"
              "\tmatrix makepattern /HI{0} exch def\n"
              "\t/PGF{0} {{ C gsave [/Pattern [/DeviceRGB]] setcolorspace\n"
              "\t\tr g b HI{0} setcolor FR grestore }} bind def\n",
              number++);
    }
    print(out, "}} if }} if\n");
}

} // namespace

std::string fontKey(StandardFont font, int style)
{
    constexpr int numbers[] = {1, 3, 2, 4}; // Courier, Helvetica, Times, Symbol
    constexpr std::string_view suffixes[stylesPerFont] = {"", "I", "B", "BI"};
    return fmt::format("F{}{}", numbers[size_t(font)], suffixes[style]);
}

Placement placementOf(const ConversionContext& context)
{
    constexpr double pointsPerInch = 72, letterWidth = 8.5 * pointsPerInch, letterHeight = 11 * pointsPerInch;
    const auto [x0, y0, x1, y1] = context.bounds;
    const double across = std::max(std::abs(x1 - x0), 1), up = std::max(std::abs(y1 - y0), 1);
    double width = std::abs(context.width) * pointsPerInch, height = std::abs(context.height) * pointsPerInch;
    if (context.sizeIsNominal || !std::isnormal(width) || !std::isnormal(height)) {
        const double fit = std::min(letterWidth / across, letterHeight / up);
        width = across * fit;
        height = up * fit;
    }
    return {context.bounds, width / across, height / up};
}

void printHead(ByteWriter& out, const Placement& placement, std::string_view creator)
{
    // SVM makes a hatch as dense in any picture as it is in one of this width.
    constexpr double referenceWidth = 1224;
    // Rounding must not make a box that is a whole number of points one point larger.
    constexpr double slack = 1e-3;

    const auto [x0, y0, x1, y1] = placement.bounds;
    const double width = std::max(std::abs(x1 - x0), 1) * placement.xPoints;
    const double height = std::max(std::abs(y1 - y0), 1) * placement.yPoints;
    print(out, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 {} {}\n%%HiResBoundingBox: 0 0 {:.3f} {:.3f}\n",
          std::ceil(width - slack), std::ceil(height - slack), width, height);
    print(out, "%%Creator: {}\n{}", creator, comments);
    // The hatches are made before the page is scaled, so they are measured in points. Dashes are drawn after it,
    // in units of a picture that may be scaled unevenly: one length must serve both ways.
    print(out, "%%BeginProlog\n/SVM {{ {:.3f} mul }} bind def\n/PTU {{ {:.6g} div }} bind def\n{}",
          width / referenceWidth + 0.0005, std::sqrt(placement.xPoints * placement.yPoints), procedures);
    printFonts(out);
    print(out, "%%EndProlog\n%%BeginSetup\n");
    printHatches(out);
    print(out, "%%EndSetup\n%\t{0}\n%\t{0}\n", std::string(59, '%'));
    print(out,
          "%%Page: 1 1\n%%PageOrientation: Portrait\n%%BeginPageSetup\n"
          "\tgsave {:.6g} {:.6g} scale {} {} translate\n"
          "\t/cfs 12 def F2 SFN /r 0 def /g 0 def /b 0 def\n%%EndPageSetup\n",
          placement.xPoints, placement.yPoints, -std::min(x0, x1), -std::min(y0, y1));
}

void printTrailer(ByteWriter& out)
{
    print(out, "grestore\nshowpage\n%%PageTrailer\n%%Trailer\n%%EOF\n");
}

} // namespace glancer::eps
