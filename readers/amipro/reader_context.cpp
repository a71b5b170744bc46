/*
 * Hands one document to its host a buffer at a time. initialize() reads the sections and sets a
 * scanner on the body, and each fill() then runs that scanner and empties its queue into the
 * buffer. A margin text has a scanner of its own and takes over fill() while it is open; both
 * scanners share one source. The stored pictures become sub-streams, numbered in the order of the
 * sections' objects.
 */
#include "readers/amipro/reader_context.h"

#include "platform/text.h"

namespace glancer::amipro {

namespace {

/// No item is begun once the buffer holds this much.
constexpr size_t fullMark = 3072;
constexpr int afterBodyPercentage = 95;

} // namespace

// One advance() may queue nothing, so this goes on until an item appears or the scanner stops. A
// fault only sets the state, which lets items queued before it still go out.
bool ReaderContext::Pump::hasItem()
{
    while (scanner.queue().empty() && state == State::Running)
        state =
            guarded(Maker::Reader, State::Failed, [&] { return scanner.advance() ? State::Running : State::Ended; });
    return !scanner.queue().empty();
}

size_t ReaderContext::Pump::fill(std::span<uint8_t> buffer)
{
    size_t used = 0;
    // The mark is tested between items, so the last one may run past it.
    while (hasItem() && used < fullMark) {
        const size_t size = scanner.queue().pop(buffer.subspan(used));
        if (size == 0)
            break;
        used += size;
    }
    // The fault is raised by the first call that has nothing left to deliver.
    require(used > 0 || state != State::Failed, "the document is damaged");
    return used;
}

ReaderContext::ReaderContext(void* hostData, ReaderCallback callback)
    : m_hostData(hostData)
    , m_callback(callback)
    , m_source{ByteReader(), [this](std::string_view face) { return fontNumber(face); }}
{
}

int16_t ReaderContext::fontNumber(std::string_view face) const
{
    LogFont font{};
    copyText(font.faceName, face);
    const int16_t answer = m_callback(m_hostData, ReaderRequest::Font, reinterpret_cast<intptr_t>(&font));
    require(answer != 0, "the host has no font");
    // The host counts from 1, with 0 for no font: its answer 1 is font 0 here.
    return int16_t(answer - 1);
}

void ReaderContext::initialize(IoObject& input, int32_t documentLength, const IoObject& subStreamProcs)
{
    // The scanners refer to m_source, so they go before it is filled anew.
    m_body.reset();
    m_marginText.reset();
    m_subStreams.clear();
    m_bodyBegun = false;
    m_input = &input;
    m_documentLength = documentLength;
    m_callback(m_hostData, ReaderRequest::SubStreamProcs, reinterpret_cast<intptr_t>(&subStreamProcs));

    m_source.in = ByteReader(input);
    // This asks the host for the font of each style, so those requests come before BodyBegins.
    m_source.sections = readSections(m_source.in, m_source.fontNumber);
    for (const EmbeddedStream& object : m_source.sections.objects)
        m_subStreams.push_back({object.start, object.length});
    m_body.emplace(m_source, Scanner::TextMode::Body, m_source.sections.bodyOffset);
}

ReaderContext::Piece ReaderContext::fill(std::span<uint8_t> buffer)
{
    if (m_marginText)
        return {m_marginText->fill(buffer), 100};
    require(m_body.has_value(), "there is no document");
    if (!std::exchange(m_bodyBegun, true))
        m_callback(m_hostData, ReaderRequest::BodyBegins, 1);
    const size_t bytes = m_body->fill(buffer);
    return {bytes, bodyPercentage()};
}

/// Hosts stop at 100, so only the last piece of a sound document may say so.
int ReaderContext::bodyPercentage()
{
    // hasItem() scans ahead, so the end is noticed along with the last piece. After a fault the
    // answer stays below 100, and the host's next call meets the error.
    if (!m_body->hasItem() && m_body->state == Pump::State::Ended)
        return 100;
    const auto position = m_body->scanner.position();
    // Position 500 of 2000 gives 25. The cap of 99 also covers a stated length that is too small.
    return position ? int(std::min<int64_t>(*position * 100 / std::max(m_documentLength, 1), 99)) : afterBodyPercentage;
}

void ReaderContext::openMarginText(int number)
{
    // at() throws for a number out of range; a negative one turns into a huge index.
    m_marginText.emplace(m_source, Scanner::TextMode::MarginText, m_source.sections.marginTexts.at(size_t(number)));
}

ReaderContext::SubStream* ReaderContext::subStream(int64_t number)
{
    return number >= 0 && number < std::ssize(m_subStreams) ? &m_subStreams[size_t(number)] : nullptr;
}

} // namespace glancer::amipro
