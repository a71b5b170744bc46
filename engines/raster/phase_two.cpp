/*
 * Converts SIIF or TIFF into a target format as the second phase. PhaseTwo::parse collects the
 * options, and run finds the format in the targets table and has convert do the work inside
 * transfer. There ImageRecord describes the stored picture, ScanLines turns it into rows that suit
 * the target, and the target's write function pulls those rows through forEach. The sizes that
 * convert leaves in the members are handed on by run only after the transfer has succeeded.
 */
#include "codec/fax_encoder.h"
#include "codec/packbits.h"
#include "engines/raster/phases.h"
#include "engines/raster/scan_lines.h"
#include "engines/raster/siif_writer.h"

#include <fstream>

namespace glancer::engine {

namespace {

void writeTiff(ScanLines& lines, ByteWriter& out)
{
    SiifWriter writer(out, lines.picture(), {.plainTiff = true});
    lines.forEach([&](ByteView row) { writer.writeRow(row); });
    writer.finish();
}

// The coding is a template argument rather than a parameter, so that each instance has the plain
// signature that Target::write points to.
template <FaxCoding coding>
void writeFax(ScanLines& lines, ByteWriter& out)
{
    FaxEncoder encoder(out, coding, lines.picture().size.width);
    lines.forEach([&](ByteView row) { encoder.writeRow(row); });
    encoder.finish();
}

void writeRaw(ScanLines& lines, ByteWriter& out)
{
    // The rows follow each other with no header, size or end mark, so a reader has to know the
    // width from elsewhere.
    lines.forEach([&](ByteView row) { out.bytes(row); });
}

void writeMacPaint(ScanLines& lines, ByteWriter& out)
{
    constexpr int headerBytes = 512;
    out.fill(headerBytes);
    // Each row is packed on its own, so no packet runs across two rows.
    lines.forEach([&](ByteView row) { packBits(out, row); });
}

struct Target {
    std::string_view name;
    void (*write)(ScanLines&, ByteWriter&);
    TargetInfo info;
};

// Only a target that sets acceptsColor may be given more than black and white. At 72 dots per inch
// the fixed 576 by 760 pixels of mac come to 8 by about 10.56 inches.
constexpr Target targets[] = {
    {"tiff", writeTiff, {.acceptsColor = true}},
    {"g31d", writeFax<FaxCoding::Group3>},
    {"g4", writeFax<FaxCoding::Group4>},
    {"raw", writeRaw},
    // Forty rows more than a MacPaint page has; its readers stop before them.
    {"mac", writeMacPaint, {.fixedSize = PixelSize{576, 760}, .fixedDpi = 72}},
};

constexpr PhaseTexts texts{.debugVariable = "IMGTRG",
                           .commandPrefix = "Image trg conversion: ",
                           .hasDiagnostics = true,
                           .cannotOpen = "Cannot open source file",
                           .cannotCreate = "Cannot create target file"};

class PhaseTwo final : public Phase {
public:
    PhaseTwo(Call& call, Arguments arguments)
        : Phase(call, texts, arguments)
    {
    }

    bool parse(Arguments words)
    {
        // No target here places its picture on a page, and a finished target replaces the old one without being asked.
        double placement = 0;
        int stacking = 0;
        std::string replace;
        // Options end at the first word without a leading dash; that word and those after it are
        // not looked at.
        const auto end = std::ranges::find_if(words, [](const std::string& word) { return !word.starts_with('-'); });
        return parseOptions({words.begin(), end},
                            {textOption("-s", m_input), textOption("-t", m_target), textOption("-f", m_format),
                             textOption("-S", m_sizeFile), textOption("-l", m_logFile), textOption("-O", replace),
                             flagOption("-b", m_blackAndWhite), quietOption("-w"), numberOption("-W", placement),
                             numberOption("-H", placement), numberOption("-x", placement),
                             numberOption("-y", placement), numberOption("-A", stacking), numberOption("-F", stacking),
                             numberOption("-z", stacking)})
               && !m_input.empty() && !m_target.empty() && !m_format.empty();
    }

    bool run(ConvertedSize& size)
    {
        // The format is looked up before transfer, so an unknown one is refused before the target
        // is created.
        const Target* target = findFormat(targets, m_format);
        if (!target) {
            say("Invalid target image format");
            return false;
        }
        if (!transfer(m_input, 0, m_target, [&](ByteReader& in, ByteWriter& out) { convert(in, *target, out); }))
            return false;
        // The caller's size is set before the size file is written, so it is already filled in
        // when that write fails and run returns false. The size file holds the pixels of the
        // input, not those of the target.
        size = m_converted;
        return m_sizeFile.empty() || writeFile(m_sizeFile, fmt::format("{} {}", m_inputSize.width, m_inputSize.height));
    }

private:
    void convert(ByteReader& in, const Target& target, ByteWriter& out)
    {
        const ImageRecord image = ImageRecord::read(*this, in);
        TargetInfo info = target.info;
        // With -b even a target that takes colour is treated as one that doesn't, so the rows are
        // reduced before the writer sees them.
        info.acceptsColor = info.acceptsColor && !m_blackAndWhite;
        ScanLines lines = step("calcTiffInfo failed", [&] { return ScanLines(*this, in, image, info); });
        step("Target conversion failed", [&] { target.write(lines, out); });

        const Picture& written = lines.picture();
        m_inputSize = image.picture.size;
        // The resolutions are doubles, so the division keeps its fraction: 300 pixels at 72 dots
        // per inch give about 4.17 inches.
        m_converted = {written.size, written.size.width / written.xDpi, written.size.height / written.yDpi};
    }

    void deliver(std::string_view message, bool aloud) override
    {
        if (aloud)
            print(fmt::format("{}\n", message));
        // Quiet messages are logged too. The log is opened for appending and closed again for each
        // message, so the lines written so far outlast a later failure. After one failed write the
        // name is cleared, and the complaint is not repeated for every further message.
        if (!m_logFile.empty() && !(std::ofstream(m_logFile, std::ios::app) << message << std::endl)) {
            print("Error writing to log file\n");
            m_logFile.clear();
        }
    }

    std::string m_input, m_target, m_format, m_sizeFile, m_logFile;
    bool m_blackAndWhite = false;
    PixelSize m_inputSize;
    ConvertedSize m_converted;
};

} // namespace

int rasterPhaseTwo(Call& call, Arguments arguments, ConvertedSize& size)
{
    PhaseTwo phase(call, arguments);
    // The empty check guards subspan(1), which drops the phase's name, and run starts only when
    // parse has found input, target and format.
    return !arguments.empty() && phase.parse(arguments.subspan(1)) && phase.run(size) ? 0 : 1;
}

bool isRasterTarget(std::string_view format)
{
    return findFormat(targets, format) != nullptr;
}

} // namespace glancer::engine
