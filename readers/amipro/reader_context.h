#pragma once

#include "include/document_reader.h"
#include "readers/amipro/scanner.h"

namespace glancer::amipro {

/// One document, from its host's point of view.
class ReaderContext {
public:
    struct Piece {
        size_t bytes = 0;
        int percentage = 0;
    };

    /// A stored picture that the host has opened.
    struct SubStream {
        int32_t start = 0;
        int32_t length = 0;
        int32_t position = 0;
        bool open = false;
    };

    ReaderContext(void* hostData, ReaderCallback callback);

    void initialize(IoObject& input, int32_t documentLength, const IoObject& subStreamProcs);
    /// Throws once all that came before a fault has been delivered.
    Piece fill(std::span<uint8_t> buffer);
    void openMarginText(int number);
    void closeMarginText() { m_marginText.reset(); }

    IoObject& input() { return *m_input; }
    /// Null for a number that no object has.
    SubStream* subStream(int64_t number);

private:
    /// A scanner, and whether it has come to its end or to a fault.
    struct Pump {
        enum class State { Running, Ended, Failed };

        Pump(Source& source, Scanner::TextMode mode, int64_t offset)
            : scanner(source, mode, offset)
        {
        }

        bool hasItem();
        size_t fill(std::span<uint8_t> buffer);

        Scanner scanner;
        State state = State::Running;
    };

    int16_t fontNumber(std::string_view face) const;
    int bodyPercentage();

    void* m_hostData;
    ReaderCallback m_callback;
    IoObject* m_input = nullptr;
    int32_t m_documentLength = 0;
    Source m_source;
    std::optional<Pump> m_body;
    std::optional<Pump> m_marginText;
    bool m_bodyBegun = false;
    std::vector<SubStream> m_subStreams;
};

} // namespace glancer::amipro
