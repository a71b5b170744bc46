#pragma once

// The ways from a source to a finished draft of its target. Each throws a Termination, or has told the log why it
// failed.

#include "convmgr/core/conversation.h"
#include "convmgr/core/plan.h"
#include "convmgr/core/work_files.h"

namespace glancer::convmgr {

struct Outcome {
    bool succeeded = false;
    Path draft; ///< empty when the translation leaves no target
};

/// Through a picture engine, under the fault trap.
Outcome convertPicture(const Job& job, const Plan& plan, WorkFiles& files);
/// Through up to three translator programs.
Outcome translateDocument(const Job& job, const Plan& plan, WorkFiles& files, Conversation& conversation);
/// Runs the converters' set-up programs; what they answer does not matter.
void setUpConverters(const Job& job, WorkFiles& files, Conversation& conversation);

} // namespace glancer::convmgr
