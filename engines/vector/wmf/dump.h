#pragma once

// What the trace shows of a metafile's bytes.

#include "codec/bytes.h"
#include "codec/wmf.h"
#include "engines/framework/trace.h"

namespace glancer::wmf {

void dumpHeader(const engine::Trace& trace, ByteView header);
void dumpRecord(const engine::Trace& trace, int64_t number, Function function, ByteView parameters);
void dumpObject(const engine::Trace& trace, ByteView parameters);

} // namespace glancer::wmf
