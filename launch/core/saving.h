#pragma once

#include "launch/core/session.h"

namespace glancer::launch {

/// The registry holds these numbers, and the file dialog lists them in this order.
enum class Encoding { None, BinHex, Uuencode };

/// What happens to a document on its way to the target, in this order.
struct Treatment {
    std::string targetId; ///< empty: no conversion
    bool compress = false;
    Encoding encoding = Encoding::None;
};

bool offersConversion(const DetectionRecord& detection);
/// The document's file name with the extensions that the treatment calls for: "logo.tif.Z.uue".
Path treatedName(const Path& document, const Treatment& treatment);

/// Asks before it replaces a file, and reports a failure, after which the target is as it was.
bool saveDocument(const Session& session, const Path& document, const DetectionRecord& detection, const Path& target,
                  const Treatment& treatment);

} // namespace glancer::launch
