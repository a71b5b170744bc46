#pragma once

// What the two worksheet readers have in common: the protocol toward their host.

#include "codec/biff.h"
#include "codec/streams.h"
#include "include/host_pool.h"
#include "readers/worksheet/layout.h"

#include <optional>
#include <vector>

/// A reader's constructor reads all that stands before the first cell, and posts the layout and the columns.
struct SheetReaderContext {
public:
    virtual ~SheetReaderContext() = default;

    /// The PROCESS and THEEND entries.
    static SheetProgress process(SheetReaderContext* context, SheetRecord* record);
    static int16_t end(SheetReaderContext* context);

protected:
    using Text = std::optional<std::string>;

    explicit SheetReaderContext(IoObject& input)
        : m_input(input)
    {
        glancer::require(bool(m_input), "the file cannot be opened");
    }

    /// Posts what the file's next record holds, if anything. False at the end of the sheet. Throwing skips the record.
    virtual bool readRecord() = 0;

    void post(const SheetRecord& record) { m_posted.push_back({record}); }
    /// The position counts from 0, as in the files.
    void postCell(int row, int column, const CellAttributes& attributes, Text text);
    /// The block is the object's text, or the bytes of its shape.
    void postObject(const SheetObject& object, Text block);

private:
    struct Posted {
        SheetRecord record;
        Text block;
    };

    bool next(SheetRecord& record);
    bool handOver(const Posted& posted, SheetRecord& record);
    char* copyForHost(const Text& block);

    ScopedHostPool m_pool;
    glancer::OpenedStream m_input;
    /// What is posted and not yet handed over stands from m_handedOver on. The records seldom wait for long, so the
    /// room they take is used again once they are all handed over.
    std::vector<Posted> m_posted;
    size_t m_handedOver = 0;
    bool m_ended = false;
};

namespace glancer {

/// Does the work on a record, unless the record turns out to be too short for it.
template <typename Work>
void unlessDamaged(Work&& work)
{
    try {
        work();
    } catch (const FormatError&) {
    }
}

} // namespace glancer
