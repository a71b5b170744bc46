#pragma once

#include "convmgr/core/queue.h"
#include "convmgr/core/translation.h"

namespace glancer::convmgr {

/// What the progress dialog says about a conversion.
struct Description {
    bool isPicture = false;
    std::string sourceName, sourceFormat;
    std::string targetName, targetFormat;
};

/// Runs the translation, with its progress going to the given window. True when the target was written.
using Work = std::function<bool(const Notify& progress)>;
/// Does the work behind the progress dialog.
using ProgressFront = std::function<ConvertStatus(const Services&, const Description&, const Work&)>;

/// The process's one manager: the queue, and the translation that is running or has been kept for its data.
class Manager {
public:
    static Manager& instance();

    bool processRequest(const ConversionInfo& info, const Caller& caller = {});
    ConvertStatus convertDocument(ConvertRequest& request, const Caller& caller = {}, const ProgressFront& front = {});

    void abort();
    /// Ends a kept translation, and aborts a running one.
    void cleanUp();

    RequestQueue& queue() { return m_queue; }
    Translation* translation() const { return m_translation.get(); }

private:
    class Turn;

    ConvertStatus convertInTurn(ConvertRequest& request, const Path& target, Caller caller, const ProgressFront& front);

    RequestQueue m_queue;
    std::unique_ptr<Translation> m_translation;
    bool m_serving = false;
};

ConversionInfo defaultConversionInfo();

} // namespace glancer::convmgr
