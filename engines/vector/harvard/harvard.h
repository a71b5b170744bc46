#pragma once

// Harvard Graphics files hold their charts ready drawn.

#include "codec/byte_reader.h"
#include "engines/framework/trace.h"
#include "engines/vector/sgif/writer.h"

namespace glancer::harvard {

enum class Kind { Presentation3, Chart2, Symbols2 };

constexpr int signatureBytes = 4;

std::optional<Kind> kindOf(std::string_view signature);

/// What stands before each record's data.
struct RecordHead {
    int op, length;
};

constexpr int endOfFileOp = 1;

RecordHead readRecordHead(ByteReader& in, const engine::Trace& trace);
Point readPoint(ByteReader& in);
Points readPoints(ByteReader& in, int count);
Bounds readBox(ByteReader& in, const engine::Trace& trace);

Rgb paletteColor(int index);

constexpr int solidPattern = 0;
constexpr int hollowPattern = 11;

sgif::Brush brushOf(int pattern, Rgb color);

/// Of a symbol library, the symbol with that index is drawn.
void convertFile(ByteReader& in, int symbolIndex, sgif::Writer& out, const engine::Trace& trace);

// Each begins after the signature.
void drawPresentation(ByteReader& in, sgif::Writer& out, const engine::Trace& trace);
void drawChart(ByteReader& in, sgif::Writer& out, const engine::Trace& trace);
void drawSymbol(ByteReader& in, int index, sgif::Writer& out, const engine::Trace& trace);

} // namespace glancer::harvard
