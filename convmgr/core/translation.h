#pragma once

#include "convmgr/core/roads.h"

namespace glancer::convmgr {

/// The windows of whoever has made a request. Either function may be empty.
struct Caller {
    Notify notify;
    /// The application is ending: nothing more is to be waited for.
    std::function<bool()> isQuitting;
};

/// One request at work. Its programs and temporary files end with it.
class Translation {
public:
    bool run(const ConversionInfo& info, const Caller& caller);

    bool wroteTarget() const { return m_wroteTarget; }
    void abort() { m_aborted = true; }
    /// For the host window.
    void receive(const Message& message);

private:
    bool carryOut(const Job& job);
    bool translate(const Job& job, const Plan& plan);

    Log m_log;
    std::optional<WorkFiles> m_files;
    std::optional<Conversation> m_conversation; ///< ends first, so that no program writes among removed files
    bool m_aborted = false;
    bool m_wroteTarget = false;
};

} // namespace glancer::convmgr
