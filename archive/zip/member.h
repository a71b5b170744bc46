#pragma once

#include "archive/zip/directory.h"
#include "platform/paths.h"

namespace glancer::zip {

/// Why a member is skipped: it is encrypted, made for VMS, or needs a later version or method. Nothing for one that is
/// read.
std::optional<std::string> whySkipped(const MemberHeader& header);

/// Of a damaged member, the output holds what could be decoded.
void extractMember(ByteReader& in, const DirectoryEntry& entry, const Path& output, WorstResult& worst);

} // namespace glancer::zip
