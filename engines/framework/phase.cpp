/*
 * Carries out what the conversion phases share: saying messages and turning one file into another.
 * transfer() opens the source, lets the caller's work write to a draft, and commits that draft
 * only once everything has been written. Its failures pass through fail(), which names the
 * operation when diagnosing, then through say() to the overridable deliver().
 */
#include "engines/framework/phase.h"

#include "codec/streams.h"

namespace glancer::engine {

Phase::Phase(Call& call, const PhaseTexts& texts, Arguments arguments)
    : trace(texts.debugVariable)
    , m_call(call)
    , m_texts(texts)
    , m_diagnosing(texts.hasDiagnostics && environmentSays(texts.debugVariable, "LOG"))
{
    trace("{}", texts.commandPrefix);
    for (const std::string& word : arguments)
        trace("{} ", word);
    trace("\n");
    if (texts.hasDiagnostics && call.workDirectory().empty())
        trace("tmpfile path is: (current directory)\n");
    else if (texts.hasDiagnostics)
        trace("tmpfile path: {}\n", call.workDirectory().string());
}

void Phase::say(std::string_view message)
{
    // Empty texts stop here, which lets fail() be called without a message, as it is for hstClose.
    if (!message.empty())
        deliver(message, !m_quiet || trace || m_diagnosing);
}

void Phase::deliver(std::string_view message, bool aloud)
{
    if (aloud)
        print(fmt::format("{} Conversion: {}\n", m_format, message));
}

bool Phase::transfer(const Path& source, int64_t dataOffset, const Path& target,
                     const std::function<void(ByteReader&, ByteWriter&)>& work)
{
    FileStream input(source);
    if (!input)
        return fail("hstOpen", m_texts.cannotOpen);
    ByteReader in(input);
    // An offset equal to the size passes, and the work then finds nothing left to read.
    if (dataOffset > in.size())
        return fail("hstSeek", m_texts.cannotSeek);
    in.seek(dataOffset);

    auto draft = PendingFile::create(target);
    if (!draft) {
        // Noted before fail() prints anything, since printing may change errno.
        m_call.noteWriteError(errno);
        return fail("hstCreate", m_texts.cannotCreate);
    }
    FileStream output(draft->path(), FileStream::Access::Write);
    if (!output) {
        m_call.noteWriteError(errno);
        return fail("hstCreate", m_texts.cannotCreate);
    }
    ByteWriter out(output);
    try {
        work(in, out);
    } catch (const std::exception& error) {
        m_call.noteWriteError(output.writeError());
        say(error.what());
        return false;
    }
    if (!out.flush()) {
        m_call.noteWriteError(output.writeError());
        return fail("hstWrite", "hstWrite failed");
    }
    // The output is finished before the commit, so a failed close cannot replace the target. When
    // the stream has no error of its own, errno stands in.
    if (!output.finish() || !draft->commit()) {
        m_call.noteWriteError(output.writeError() != 0 ? output.writeError() : errno);
        return fail("hstClose");
    }
    return true;
}

bool Phase::fail(std::string_view operation, std::string_view message)
{
    if (m_diagnosing)
        print(fmt::format("image converter: {} failed\n", operation));
    say(message);
    return false;
}

} // namespace glancer::engine
