/*
 * Chooses how a raster conversion is carried out and starts it. RasterConversion supplies its
 * options, questions and command lines to the Conversion base class, and route picks one of four
 * ways: the phases alone, the phases and then the driver, the driver and then the phases, or the
 * driver alone. TIFF links the phases and the driver. The settings in m_raster feed all of these,
 * and m_size carries the result of phase two to the info file. QBRASTER is the general entry, and
 * PICTTOTIFF calls it with a fixed command line.
 */
#include "engines/framework/engine.h"
#include "engines/raster/phases.h"
#include "engines/raster/settings.h"
#include "include/engines.h"

#include <algorithm>
#include <array>
#include <fmt/ranges.h>

using namespace glancer;
using namespace glancer::engine;

namespace {

constexpr std::string_view tiffFormat = "tiff";

/// The options that describe the pixels of a source that cannot describe itself: the engine's name of each, and the
/// letter by which phase one takes it from the sources that have it. A value of `unsaid` is phase one's default.
struct PixelOption {
    std::string_view name;
    // A pointer to member lets one table serve both ways: ownOptions stores a value through it and
    // describePixels reads it back.
    int PixelFormat::*setting;
    Range<int> range;
    char phaseOneLetter;
    std::array<std::string_view, 4> sources;
    // Left empty, it differs from every value, so the option is always passed on to the sources
    // that have it. With a default of 0, a value of 0 is left out.
    std::optional<int> unsaid = {};
};

// The letters differ between the two command lines: the engine's -h is phase one's -d, and its -m
// is phase one's -p. For an rtf source, -l 640 and -h 480 become -l640 and -d480.
constexpr PixelOption pixelOptions[] = {
    {"-l", &PixelFormat::pixelsPerLine, anyCount, 'l', {"raw", "pcm", "rtf", "g4"}},
    {"-h", &PixelFormat::lineCount, anyCount, 'd', {"raw", "pcm", "rtf", "g4"}},
    {"-u", &PixelFormat::padBitsPerLine, anyCount, 'u', {"pcm", "rtf", "g4"}, 0},
    {"-m", &PixelFormat::bitOrder, {0, 1}, 'p', {"pcm", "g4", "g31d"}, 0},
    {"-P", &PixelFormat::polarity, anyShort, 'P', {"pcm"}},
    {"-M", &PixelFormat::mapping, anyShort, 'M', {"pcm"}},
    {"-O", &PixelFormat::organization, anyShort, 'O', {"pcm"}},
    {"-R", &PixelFormat::firstBits, anyShort, 'R', {"pcm", "rtf"}, 1},
    {"-G", &PixelFormat::secondBits, anyShort, 'G', {"pcm"}, 0},
    {"-B", &PixelFormat::thirdBits, anyShort, 'B', {"pcm"}, 0},
    {"-v", &PixelFormat::padBitsPerPixel, anyShort, 'v', {"pcm"}, 0},
};

void describePixels(std::string_view format, const PixelFormat& pixels, Words& words)
{
    for (const PixelOption& option : pixelOptions) {
        const int value = pixels.*option.setting;
        // An option that the source's format doesn't have is dropped without a message.
        if (std::ranges::count(option.sources, format) > 0 && value != option.unsaid)
            words.push_back(fmt::format("-{}{}", option.phaseOneLetter, value));
    }
}

class RasterConversion final : public Conversion {
public:
    using Conversion::Conversion;

private:
    std::vector<Option> ownOptions() override
    {
        std::vector<Option> options;
        // The options write straight into m_raster and m_settings, so they are of use only while
        // this conversion exists.
        for (const PixelOption& option : pixelOptions)
            options.push_back(numberOption(option.name, m_raster.pixels.*option.setting, option.range));
        // -i is the one option here with a handler of its own; it returns false for an empty name.
        options.insert(options.end(),
                       {
                           numberOption("-W", m_settings.width, {.least = 0}),
                           numberOption("-H", m_settings.height, {.least = 0}),
                           numberOption("-A", m_raster.rotation, anyRotation),
                           numberOption("-z", m_raster.z, anyCount),
                           flagOption("-b", m_raster.blackAndWhite),
                           {"-i", [this](std::string_view name) { return !(m_raster.infoFile = name).empty(); }},
                       });
        return options;
    }

    bool route() override
    {
        const std::string& from = m_settings.job.sourceFormat;
        const std::string& to = m_settings.job.targetFormat;
        if (!knowsFormats(rasterFormats, "no -s names the source's format"))
            return false;
        // Lines in Group 4 coding don't tell their own width, so it has to be given. The line
        // count may stay unknown here, unlike for bare rows below.
        if (from == "g4" && m_raster.pixels.pixelsPerLine == 0)
            return refuse("a g4 source needs -l, its pixels per line");
        if (isBareRows(from) && !hasPixelCounts())
            return refuse(fmt::format("a {} source needs -l and -h, its pixels per line and its line count", from));

        // TIFF is the driver's to write: phase two's own only carries a picture over to it.
        const bool ownTarget = isRasterTarget(to) && to != tiffFormat;
        // A pict source goes to g4 or siif through the phases alone, while pict to tiff, or to
        // another of the driver's formats, ends with the driver.
        if (isRasterSource(from))
            return ownTarget || to == interchangeFormat() ? phasesAlone() : phasesThenDriver(tiffFormat, tiffFormat);
        // The driver first makes a TIFF of a source that phase one can't read, and phase two turns
        // that into the target.
        if (ownTarget)
            return driverThenPhases(tiffFormat);
        // Said only on this way, since on the other three at least one phase takes part.
        sayWhatTheDriverIgnores();
        return runDriver(m_settings.job);
    }

    /// Only the phases make a picture black and white, and write an info file.
    void sayWhatTheDriverIgnores() const
    {
        std::vector<std::string_view> ignored;
        if (m_raster.blackAndWhite)
            ignored.emplace_back("-b");
        if (!m_raster.infoFile.empty())
            ignored.emplace_back("-i");
        if (!ignored.empty())
            print(fmt::format("{} {} not applied: the conversion driver alone converts {} into {}\n",
                              fmt::join(ignored, " and "), ignored.size() > 1 ? "are" : "is",
                              m_settings.job.sourceFormat, m_settings.job.targetFormat));
    }

    void askSettings(Dialog& dialog) override
    {
        askFormats(dialog, m_settings, m_raster);
        askWarningsAndOffset(dialog);
        askOutput(dialog, m_settings, m_raster);
    }

    // Most of the formats that the questions offer are the driver's.
    bool routeAnswers() override { return route(); }

    std::string_view interchangeFormat() const override { return "siif"; }
    bool phaseTwoReads(std::string_view format) const override
    {
        // TIFF has to be included because it is what the driver hands over when it runs first.
        return format == interchangeFormat() || format == tiffFormat;
    }
    std::string failureText(int) const override { return " failed\n"; }

    int runPhaseOne(const Job& job) override
    {
        Words words = phaseOneCommand("imgsrcqb", job);
        // The format is taken from the job at hand, and it decides which pixel options are put on
        // the command line.
        describePixels(job.sourceFormat, m_raster.pixels, words);
        // Zero stands for a size that was not given, so it is left out. Sizes are passed with two
        // decimals.
        if (m_settings.width != 0)
            words.push_back(fmt::format("-W{:.2f}", m_settings.width));
        if (m_settings.height != 0)
            words.push_back(fmt::format("-H{:.2f}", m_settings.height));
        if (m_raster.blackAndWhite)
            words.emplace_back("-b");
        // Phase one is asked for SIIF whatever target the job names; other formats are made from
        // that afterwards.
        words.emplace_back("-fsiif");
        return rasterPhaseOne(m_call, words);
    }

    int runPhaseTwo(const Job& job) override
    {
        Words words{"imgtrgqb", "-s" + job.source.string(), "-t" + job.target.string(), "-f" + job.targetFormat};
        if (!m_settings.warnings)
            words.emplace_back("-w");
        // Repeated here although phase one may have had it already: when the driver made the TIFF,
        // phase one took no part and the picture may still have colours.
        if (m_raster.blackAndWhite)
            words.emplace_back("-b");
        if (isInterleaf(job.targetFormat))
            words.insert(words.end(),
                         {fmt::format("-W{:.2f}", m_settings.width), fmt::format("-H{:.2f}", m_settings.height),
                          fmt::format("-x{:.2f}", m_settings.x), fmt::format("-y{:.2f}", m_settings.y),
                          fmt::format("-A{}", m_raster.rotation), fmt::format("-F{}", m_settings.frame),
                          fmt::format("-z{}", m_raster.z)});
        // Fills m_size, which afterPhases writes to the info file, so phase two must have run by
        // then for real numbers to appear there.
        return rasterPhaseTwo(m_call, words, m_size);
    }

    bool afterPhases() override
    {
        const Path info = m_raster.infoFile;
        // No name means nothing to do. The info file is written last, so a name equal to the
        // source or target is refused before it can overwrite either. A picture of 576 by 760
        // pixels at 72 dots per inch gives the lines "576 760" and "8.000000 10.555556".
        return info.empty()
               || (!isSameFile(info, m_settings.job.source) && !isSameFile(info, m_settings.job.target)
                   && writeFile(info, fmt::format("{} {} \n{:f} {:f}\n", m_size.pixels.width, m_size.pixels.height,
                                                  m_size.width, m_size.height)))
               || refuse(fmt::format("the info file {} cannot be written", info.string()));
    }

    bool runDriver(const Job& job) override
    {
        PictureInfo info{.pixelsPerLine = uint16_t(m_raster.pixels.pixelsPerLine),
                         .lineCount = uint16_t(m_raster.pixels.lineCount),
                         .width = m_settings.width,
                         .height = m_settings.height};
        // The driver gets the description only when a pair is complete, pixels per line with line
        // count or width with height. A lone -l, for instance, passes a null pointer instead.
        const bool hasSize = hasPixelCounts() || (info.width != 0 && info.height != 0);
        // info is a local, so the pointer is good only for the length of this call.
        return driverDid(job, m_call.callConversionDriver(job, hasSize ? &info : nullptr));
    }

    // Both counts start to matter together: route demands them for bare rows, and runDriver takes
    // them as a known size.
    bool hasPixelCounts() const { return m_raster.pixels.pixelsPerLine != 0 && m_raster.pixels.lineCount != 0; }

    RasterSettings m_raster;
    ConvertedSize m_size;
};

std::unique_ptr<Conversion> newConversion(Call& call)
{
    return std::make_unique<RasterConversion>(call);
}

constexpr Engine rasterEngine{.kind = "Raster",
                              .version = "2.10",
                              .modeVariable = "QBRASTERMODE",
                              .takesCapitalYes = false,
                              .newConversion = newConversion};

} // namespace

int16_t QBRASTER(int16_t argc, const char* const* argv, ServiceRecord* service)
{
    return runEngine(rasterEngine, argc, argv, service);
}

int16_t PICTTOTIFF(const char* sourcePath, const char* targetPath)
{
    // Laid out like a main's argv, with the program's name first and the two paths after the
    // formats. As tiff is the driver's to write, this runs the phases and then the driver.
    const char* const arguments[] = {qbraster::fileName, "-spict", "-ttiff", sourcePath, targetPath};
    return QBRASTER(std::size(arguments), arguments, nullptr);
}
