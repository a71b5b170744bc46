#pragma once

#include "engines/framework/call.h"
#include "engines/framework/dialog.h"

namespace glancer::engine {

/// The settings that both engines have.
struct Settings {
    Job job;
    bool warnings = false;
    bool overwrite = false;
    bool copySource = false;
    int dataOffset = 0;
    double x = 0, y = 0, width = 0, height = 0; ///< inches
    int frame = 0;
    int widthRelation = 0, heightRelation = 0;
};

namespace questions {
constexpr std::string_view sourceFormat = "Src format type";
constexpr std::string_view targetFormat = "Trg format type";
constexpr Question overwrite{"Overwrite trgFile", "    Overwrite existing target file; default is NO", true};
} // namespace questions

/// One picture's way through an engine, from its settings to its target. An engine's own phases meet in an interchange
/// file: phase one writes it from the source, and phase two writes the target from it. What they cannot read or write
/// is left to the conversion driver.
class Conversion {
public:
    explicit Conversion(Call& call)
        : m_call(call)
    {
    }
    virtual ~Conversion() = default;

    /// The options, then the source's path and the target's.
    bool runCommandLine(Arguments arguments);
    /// One round of questions, and the conversion that they ask for.
    bool runDialog(Dialog& dialog);

protected:
    /// Those beyond -s, -t, -p, -j, -k, -w, -o, -c, -F, -x and -y. A row here goes before one of those.
    virtual std::vector<Option> ownOptions() = 0;
    /// Checks the settings of a command line, and takes one of the roads below.
    virtual bool route() = 0;
    /// Every question before those for the two paths.
    virtual void askSettings(Dialog& dialog) = 0;
    /// The road of a round of questions, whose answers the questions have checked already.
    virtual bool routeAnswers() { return phasesAlone(); }

    /// The name of the interchange format.
    virtual std::string_view interchangeFormat() const = 0;
    virtual bool phaseTwoReads(std::string_view format) const { return format == interchangeFormat(); }
    /// Each builds its phase's command line and returns what the phase's main does: 0 when it is done.
    virtual int runPhaseOne(const Job& job) = 0;
    virtual int runPhaseTwo(const Job& job) = 0;
    /// What a person at the prompt is told of a phase that returned this.
    virtual std::string failureText(int result) const = 0;
    /// After the phases, whether they succeeded or not. False fails the conversion.
    virtual bool afterPhases() { return true; }
    virtual bool runDriver(const Job& job);
    /// True when the driver converted the job; otherwise it is refused with the driver's reason.
    bool driverDid(const Job& job, ConversionResult result);

    // The roads. Whichever is taken, a target that exists has been refused already, unless it may be overwritten.
    bool phasesAlone();
    /// The phases write a work file as `written`, which the driver reads as `read`.
    bool phasesThenDriver(std::string_view written, std::string_view read);
    bool driverThenPhases(std::string_view between);

    /// Refuses a format that is not named, or not in the table. `sourceUnnamed` says why when -s names none.
    bool knowsFormats(std::span<const std::string_view> formats, std::string_view sourceUnnamed);
    /// Keeps the first reason why the conversion fails, which is said with -w once it has failed. Returns false.
    bool refuse(std::string reason);
    /// The same, with the reason why the target or a work file beside it could not be written, where a write failed.
    bool refuseUnwritten(std::string otherwise);
    void forgetRefusal() { m_refusal.clear(); }

    /// Asks whether there shall be warnings, and for the data offset.
    void askWarningsAndOffset(Dialog& dialog);
    /// The words with which both engines call phase one; their own options follow.
    Words phaseOneCommand(std::string_view name, const Job& job) const;

    Call& m_call;
    Settings m_settings;

private:
    bool begin();
    bool mayWriteTarget();
    bool runPhases(Job job);
    bool announced(std::string_view phase, const Job& job, const std::function<int()>& work);
    void tell(std::string_view text) const;

    bool m_showsPrompts = false;
    std::string m_refusal;
};

} // namespace glancer::engine
