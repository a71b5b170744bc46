/*
 * Fills the settings of a raster conversion through a dialog, in two rounds. The first takes the
 * source and target formats and then asks for the pixel layout that the chosen source needs. The
 * second takes the output options and, for a target that places its picture on a page, the
 * position there. The second round looks at the target format, so it has to run after the first.
 * Answers go straight into the structs passed in, and a question that is not asked leaves its
 * field as it was.
 */
#include "engines/raster/settings.h"

namespace glancer::engine {

namespace {

// Gives the bare flag at the end of a question a readable name.
constexpr bool optional = true;
constexpr formats::HelpFrame formatsHelp{"    formats are: ", ", etc)"};
constexpr std::string_view padBitsHelp = "    Enter the number of pad bits per scan line";
// Shared by rtf and pcm; g4 has the same help text under another prompt.
constexpr Question padBitsPerLine{"pad bits per scanLine", padBitsHelp, optional};
constexpr Question bitOrder{"data plane significant", "    Enter the data plane significant: 0 - MSBLSB; 1 - LSBMSB",
                            optional};

// Ties a question to the field that receives its answer, so that a list of questions can be walked
// in a loop.
struct PixelQuestion {
    Question question;
    int PixelFormat::*setting;
};

// Asked in this order. The defaults named in the texts are the initial values in PixelFormat, such
// as 1 bit for the first component and 0 for the other two; a change to one needs a change to the
// other.
constexpr PixelQuestion pcmQuestions[] = {
    {{"polarity", "   1 - ZERO_MAX_INTENSITY; 2 - ZERO_MIN_INTENSITY", optional}, &PixelFormat::polarity},
    {{"mapping", "   2 - MONCHROME_MAP; 5 - RGB_MAP", optional}, &PixelFormat::mapping},
    {{"organization", "   1 - FULL_COMPACTION; 2 - PARTIAL EXPANSION; 3 - FULL EXPANSION", optional},
     &PixelFormat::organization},
    {bitOrder, &PixelFormat::bitOrder},
    {{"bits per first component (red)", "   bits per first component; default is 1", optional},
     &PixelFormat::firstBits},
    {{"bits per second component (green)", "   bits per second component; default is 0", optional},
     &PixelFormat::secondBits},
    {{"bits per third component (blue)", "   bits per third component; default is 0", optional},
     &PixelFormat::thirdBits},
    {{"pad bits per pixel", "    Enter the number of pad bits per pixel; default is 0", optional},
     &PixelFormat::padBitsPerPixel},
    {padBitsPerLine, &PixelFormat::padBitsPerLine},
};

// The format name selects the questions, and a format that matches no branch is asked nothing.
// Answers are limited to 0 to 65535.
void askPixelFormat(Dialog& dialog, std::string_view format, PixelFormat& pixels)
{
    const auto ask = [&](const Question& question, int& setting) { dialog.askNumber(question, setting, anyCount); };
    // A g4 source is asked for its line width but not for its number of lines; raw, pcm and rtf
    // need both, and neither question is marked optional.
    if (isBareRows(format) || format == "g4")
        ask({"Pixels/Scanline", "    Enter the number of pixels per scan line"}, pixels.pixelsPerLine);
    if (isBareRows(format))
        ask({"Num of scanLine", "    Enter the number of scan lines of the image"}, pixels.lineCount);

    if (format == "rtf") {
        ask(padBitsPerLine, pixels.padBitsPerLine);
        // The whole depth of an rtf pixel goes into the field of the first component; the other
        // two keep their 0.
        ask({"bits per pixel", "   bits per pixel; default is 1", optional}, pixels.firstBits);
    } else if (format == "pcm") {
        // The member pointer picks the field of this particular PixelFormat.
        for (const auto& [question, setting] : pcmQuestions)
            ask(question, pixels.*setting);
    } else if (format == "g4") {
        ask({"pad bits of scanLine", padBitsHelp, optional}, pixels.padBitsPerLine);
        ask(bitOrder, pixels.bitOrder);
    } else if (format == "g31d") {
        ask(bitOrder, pixels.bitOrder);
    }
}

} // namespace

void askFormats(Dialog& dialog, Settings& settings, RasterSettings& raster)
{
    constexpr std::string_view help = formats::help<&formats::Row::raster, formatsHelp>;
    Job& job = settings.job;
    job.sourceFormat = dialog.askChoice({questions::sourceFormat, help}, rasterFormats, {2, 4});
    job.targetFormat = dialog.askChoice({questions::targetFormat, help}, rasterFormats, {2, 4});
    askPixelFormat(dialog, job.sourceFormat, raster.pixels);
    // The two relations are asked only when the source is such a page format; the target has no
    // say here.
    if (!isInterleaf(job.sourceFormat))
        return;
    dialog.askNumber({"content and width relation",
                      "   0: normal;   1: size content to width;   2: size width to content", optional},
                     settings.widthRelation, {0, 2});
    dialog.askNumber({"content and height relation",
                      "   0: normal;   1: size content to height;   2: size height to content", optional},
                     settings.heightRelation, {0, 2});
}

void askOutput(Dialog& dialog, Settings& settings, RasterSettings& raster)
{
    raster.blackAndWhite = dialog.askYesNo(
        {"Convert to b/w image", "    Convert (if color) image to black & white; default is NO", optional});
    settings.overwrite = dialog.askYesNo(questions::overwrite);
    raster.infoFile = dialog.askWord({"Info file name", "    Enter the name of the information file", optional});

    const auto askInches = [&](const Question& question, double& value) { dialog.askNumber(question, value, {0, 50}); };
    // A picture on a page needs a physical size, so width and height lose their optional mark for
    // these targets.
    const bool placed = isInterleaf(settings.job.targetFormat);
    askInches({"width in inches", "    Enter the physical width of the image in inches", !placed}, settings.width);
    askInches({"height in inches", "    Enter the physical height of the image in inches", !placed}, settings.height);
    // Offsets, rotation, depth and frame have a meaning only on a page; for other targets they
    // keep their earlier values.
    if (!placed)
        return;
    askInches({"xOffset in inches", "    Enter the Xoffset of the image in inches", optional}, settings.x);
    askInches({"yOffset in inches", "    Enter the Yoffset of the image in inches", optional}, settings.y);
    dialog.askNumber({"rotation angle in degree", "    Enter the rotation angle of the image in degree", optional},
                     raster.rotation, anyRotation);
    dialog.askNumber({"z coordinate", "    Enter the z coordinate (>= 1); default is 1", optional}, raster.z, anyCount);
    settings.frame = dialog.askYesNo({"withFrame", "    image appears in a frame; default is NO", optional});
}

} // namespace glancer::engine
