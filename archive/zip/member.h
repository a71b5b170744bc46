#pragma once

#include "archive/zip/directory.h"
#include "platform/paths.h"

namespace glancer::zip {

/// False for a member that is encrypted, made for VMS, or needs a later version or method.
bool isSupported(const MemberHeader& header);

/// Of a damaged member, the output holds what could be decoded.
void extractMember(ByteReader& in, const DirectoryEntry& entry, const Path& output, WorstResult& worst);

} // namespace glancer::zip
