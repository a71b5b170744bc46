#pragma once

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "engines/framework/call.h"
#include "engines/framework/options.h"
#include "engines/framework/trace.h"

#include <algorithm>

namespace glancer::engine {

/// How a phase words what every phase may have to say. An empty text is not said.
struct PhaseTexts {
    const char* debugVariable;      ///< "DEBUG" in it turns the trace on
    std::string_view commandPrefix; ///< of the traced command line
    bool hasDiagnostics = false;    ///< the trace names the work directory; "LOG" reports each file's failure
    std::string_view cannotOpen = "fail to open srcfile";
    std::string_view cannotSeek = {};
    std::string_view cannotCreate = "fail to create trgfile";
};

/// What a phase's main shares with its sources or targets. They fail by throwing a FormatError, whose text is the
/// phase's message.
class Phase {
public:
    Phase(Call& call, const PhaseTexts& texts, Arguments arguments);
    virtual ~Phase() = default;

    Call& call() const { return m_call; }

    /// The option that silences say(), which it cannot while the phase is being debugged.
    Option quietOption(std::string_view name) { return flagOption(name, m_quiet); }
    /// The name that the messages bear from now on.
    void setFormat(std::string_view name) { m_format = name; }
    void say(std::string_view message);

    const Trace trace;

    /// Runs a part of the work. When that fails, its own complaint is said and `failure` takes its place.
    template <typename Work>
    auto step(const char* failure, Work&& work)
    {
        try {
            return work();
        } catch (const FormatError& error) {
            say(error.what());
            throw FormatError(failure);
        }
    }

    /// Gives the work the source, standing at the data offset, and a draft that replaces the target once all of it is
    /// written. A failure is said, and leaves the target as it was.
    bool transfer(const Path& source, int64_t dataOffset, const Path& target,
                  const std::function<void(ByteReader& in, ByteWriter& out)>& work);

protected:
    virtual void deliver(std::string_view message, bool aloud);

private:
    bool fail(std::string_view operation, std::string_view message = {});

    Call& m_call;
    PhaseTexts m_texts;
    std::string m_format = "Graphic";
    bool m_diagnosing;
    bool m_quiet = false;
};

/// The row of a table of sources or targets that has this name, or null.
template <typename Row, size_t count>
const Row* findFormat(const Row (&table)[count], std::string_view name)
{
    const Row* row = std::ranges::find(table, name, &Row::name);
    return row == std::end(table) ? nullptr : row;
}

} // namespace glancer::engine
