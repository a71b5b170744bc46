/*
 * Ties the vector conversions to the shared engine framework and offers them as QBVECTOR, with two
 * shortcuts that make WMF files. runEngine gets a VectorConversion from vectorEngine, whose
 * options and dialog fill in the job. route() then chooses between the driver, the two phases, and
 * the phases followed by the driver. The phases are entered with a list of words, as a program
 * would be.
 */
#include "codec/formats.h"
#include "codec/streams.h"
#include "engines/framework/engine.h"
#include "engines/vector/harvard/harvard.h"
#include "engines/vector/phases.h"
#include "include/engines.h"

using namespace glancer;
using namespace glancer::engine;

namespace {

constexpr auto formatNames = formats::engineNames<&formats::Row::vector>();
constexpr formats::HelpFrame formatsHelp{"    Types: ", " etc"};

/// Only phase two writes these, and only from PostScript: the driver has no writer for them.
constexpr std::string_view postScriptTargets[] = {"ps", "wpgeps"};

bool isHarvardGraphics(const Path& path)
{
    FileStream file(path);
    // A file that cannot be opened counts as no Harvard Graphics file, and nothing is read from
    // it.
    return file && harvard::kindOf(asText(ByteReader(file).peek(harvard::signatureBytes)));
}

class VectorConversion final : public Conversion {
public:
    using Conversion::Conversion;

private:
    std::vector<Option> ownOptions() override
    {
        // For a double, min() is the smallest normal positive value and not the most negative one,
        // so zero and negative sizes fall outside the range.
        constexpr Range<double> positive{.least = std::numeric_limits<double>::min()};
        const auto takeSourceFormat = [this](std::string_view name) {
            // Only an empty name leads to a look into the file. If that finds no Harvard Graphics
            // signature, the empty name is stored, the option still succeeds, and the matter is
            // left to the format check in route().
            const bool isToBeFound = name.empty() && isHarvardGraphics(m_settings.job.source);
            m_settings.job.sourceFormat = isToBeFound ? "hg" : name;
            return true;
        };
        return {
            {"-s", takeSourceFormat},
            {"-i", [](std::string_view text) { return !text.empty(); }},
            numberOption("-W", m_settings.width, positive),
            numberOption("-H", m_settings.height, positive),
            numberOption("-n", m_symbolIndex),
        };
    }

    // The order of the tests matters. Pairs that cannot work are refused before anything is run;
    // xl, hg and rtfw go to the phases without asking the driver first; for all other sources the
    // phases are a second attempt after the driver has failed.
    bool route() override
    {
        const std::string& from = m_settings.job.sourceFormat;
        const std::string& to = m_settings.job.targetFormat;
        if (!knowsFormats(formatNames, "no -s names the source's format, and it is no Harvard Graphics file"))
            return false;
        // SGIF is let through because its kind shows only in its header, which phase two checks.
        // So wmf to ps is refused here, while eps to ps goes on.
        if (std::ranges::count(postScriptTargets, to) > 0 && from != interchangeFormat()
            && vectorSourceKind(from) != InterchangeKind::PostScript)
            return refuse(fmt::format("{} takes only PostScript sources ({}, or SGIF that holds PostScript)", to,
                                      vectorSourcesOf(InterchangeKind::PostScript)));
        if (from != "xl" && from != "hg" && from != "rtfw") {
            if (runDriver(m_settings.job))
                return true;
            // The phases would fail to write it too, and then blame the source.
            if (m_call.writeError() != 0)
                return false;
            // Phase two writes EPS only from PostScript, so a drawing that only the engine reads goes on from SGIF to
            // the driver, as a chart does. The driver's refusal stays the reason when that fails too.
            if (vectorSourceKind(from) == InterchangeKind::Drawing && writtenOnlyFromPostScript(to))
                return phasesThenDriver(interchangeFormat(), "cgm");
            // Where the phases could take the pair, what stops them tells more than the driver's refusal.
            if (phasesTake(from, to))
                forgetRefusal();
            // Pairs that the phases do not take come here as well, but with the driver's refusal
            // still in place.
            return phasesAlone();
        }
        // The phases write cgm and sgif themselves. For any other target, such as wmf from a
        // chart, the driver has to finish the work.
        return to == "cgm" || to == interchangeFormat() ? phasesAlone() : phasesThenDriver(interchangeFormat(), "cgm");
    }

    bool phasesTake(std::string_view from, std::string_view to) const
    {
        // The interchange format is in neither table of the phases, so it is named separately on
        // both sides.
        return (from == interchangeFormat() || vectorSourceKind(from))
               && (to == interchangeFormat() || vectorTargetKind(to));
    }

    static bool writtenOnlyFromPostScript(std::string_view to)
    {
        // A format that is not in the table gives an empty optional, which equals no kind, so the
        // answer is false.
        return vectorTargetKind(to) == InterchangeKind::PostScript;
    }

    void askSettings(Dialog& dialog) override
    {
        constexpr std::string_view help = formats::help<&formats::Row::vector, formatsHelp>;
        constexpr Range<size_t> nameLength{3, 10};
        m_settings.job.sourceFormat = dialog.askChoice({questions::sourceFormat, help}, formatNames, nameLength);
        m_settings.job.targetFormat = dialog.askChoice({questions::targetFormat, help}, formatNames, nameLength);
        askWarningsAndOffset(dialog);
        m_settings.overwrite = dialog.askYesNo(questions::overwrite);
    }

    std::string_view interchangeFormat() const override { return "sgif"; }
    std::string failureText(int result) const override { return fmt::format(" failed:({})\n", result); }

    int runPhaseOne(const Job& job) override
    {
        return vectorPhaseOne(m_call, phaseOneCommand("grpsrcqb", job), m_symbolIndex);
    }

    int runPhaseTwo(const Job& job) override
    {
        // vectorPhaseTwo finds these four words by their position, so options may only be added
        // after them.
        Words words{"grptrgqb", job.source, job.target, job.targetFormat};
        // Here -s asks for quiet, whereas among this engine's own options it names the source
        // format.
        if (!m_settings.warnings)
            words.emplace_back("-s");
        return vectorPhaseTwo(m_call, words);
    }

    // Set by -n and handed to phase one only.
    int m_symbolIndex = 0;
};

constexpr Engine vectorEngine{
    .kind = "Vector",
    .version = "2.01",
    .modeVariable = "QBVECTORMODE",
    .takesCapitalYes = true,
    .newConversion = [](Call& call) -> std::unique_ptr<Conversion> { return std::make_unique<VectorConversion>(call); },
};

int16_t convertToWmf(const char* sourceOption, const char* sourcePath, const char* targetPath)
{
    // Entering through the public function with a command line of six words gives these
    // conversions the same option handling and the same route() as any other.
    const char* const arguments[] = {qbvector::fileName, sourceOption, "-twmf", "-o", sourcePath, targetPath};
    return QBVECTOR(std::size(arguments), arguments, nullptr);
}

} // namespace

int16_t QBVECTOR(int16_t argc, const char* const* argv, ServiceRecord* service)
{
    return runEngine(vectorEngine, argc, argv, service);
}

// With xl as the source, route() runs the phases first and leaves the WMF to the driver.
int16_t XLCTOWMF(const char* sourcePath, const char* targetPath)
{
    return convertToWmf("-sxl", sourcePath, targetPath);
}

int16_t HGTOWMF(const char* sourcePath, const char* targetPath)
{
    return convertToWmf("-shg", sourcePath, targetPath);
}
