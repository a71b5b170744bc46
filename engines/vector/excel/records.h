#pragma once

// The records of an Excel chart document, in BIFF 2, 3 and 4.

#include "codec/biff.h"
#include "engines/framework/trace.h"

#include <functional>

namespace glancer::excel {

enum class Id : uint16_t {
    // A name that ends in 2 is the record's form in BIFF 2.
    Dimensions2 = 0x0000,
    Integer2 = 0x0002,
    Number2 = 0x0003,
    Label2 = 0x0004,
    BoolErr2 = 0x0005,
    Bof2 = 0x0009,
    Eof = 0x000A,
    FilePass = 0x002F,
    Dimensions = 0x0200,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    Bof3 = 0x0209,
    Bof4 = 0x0409,

    Chart = 0x1002,
    Series = 0x1003,
    Ai = 0x1004,
    DataFormat = 0x1006,
    LineFormat = 0x1007,
    MarkerFormat = 0x1009,
    AreaFormat = 0x100A,
    PieFormat = 0x100B,
    AttachedLabel = 0x100C,
    SeriesText = 0x100D,
    ChartFormat = 0x1014,
    Legend = 0x1015,
    Bar = 0x1017,
    Line = 0x1018,
    Pie = 0x1019,
    Area = 0x101A,
    Scatter = 0x101B,
    Axis = 0x101D,
    ValueRange = 0x101F,
    AxisLineFormat = 0x1021,
    DefaultText = 0x1024,
    Text = 0x1025,
    Begin = 0x1033,
    End = 0x1034,
    Chart3d = 0x103A,
    Radar = 0x103E,
    Surface = 0x103F,
};

constexpr int chartDocument = 0x0020;

/// Steps through the records. What belongs to one follows it as a block, from Begin to End.
class Records {
public:
    Records(ByteReader in, const engine::Trace& trace);

    /// Throws when there is none.
    Id next();
    /// Of the last record. Fields that a short one lacks read as zeros.
    BiffRecord data();

    /// If a block comes next, visits its records. A block within it is the visitor's to take, or its records come too.
    void forEachInBlock(const std::function<void(Id)>& visit);
    void skipBlock()
    {
        forEachInBlock([](Id) {});
    }
    /// Takes the next record only if it is this one.
    bool skipIf(Id id);

    int64_t position() const { return m_reader.position(); }
    void seek(int64_t position) { m_reader.seek(position); }

private:
    BiffReader m_reader;
    const engine::Trace& m_trace;
    const BiffRecord* m_record = nullptr;
    Bytes m_data;
};

} // namespace glancer::excel
