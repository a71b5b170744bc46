#pragma once

#include "viewer/core/document_request.h"
#include "viewer/core/faults.h"
#include "viewer/core/viewer_spec.h"

#include <functional>

namespace glancer::viewer {

struct ChainHost {
    decltype(QBAUTODET)* detector;
    /// Is called again and again while a converter runs; false gives up.
    std::function<bool()> keepWaiting;
    /// For a fault that does not end the chain.
    std::function<void(const Fault&)> warn;
};

/// Converts the request's file, beginning with the spec's converter, until a format results that asks for no other.
/// Returns the request for that result, or nothing when the host gave up. Throws a Fault.
std::optional<DocumentRequest> RunConversionChain(DocumentRequest request, DetectionRecord record, ViewerSpec spec,
                                                  const ChainHost& host);

} // namespace glancer::viewer
