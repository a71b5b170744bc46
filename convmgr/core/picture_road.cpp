#include "convmgr/core/roads.h"
#include "include/engines.h"
#include "include/mrwinsys.h"
#include "platform/complaint.h"

#include <cstdlib>

namespace glancer::convmgr {

namespace {

/// For the trapped child: its temporary files then go away with the work files, even after a crash.
void confineTemporaryFilesTo(const Path& directory)
{
    // The mailboxes may lie in the old temporary directory, and must still be found.
    if (const auto runtime = runtimeDirectory())
        ::setenv("XDG_RUNTIME_DIR", runtime->parent_path().c_str(), true);
    ::setenv("TMPDIR", directory.c_str(), true);
}

} // namespace

Outcome convertPicture(const Job& job, const Plan& plan, WorkFiles& files)
{
    const Module runner = job.services.load(mrwinsys::fileName);
    auto* const setService = runner.entry<decltype(VRNSETSERVICEPTR)>(mrwinsys::setServiceName);
    auto* const run = runner.entry<decltype(VRNSYSTEM)>(mrwinsys::runName);
    if (!run) {
        job.log.note(Note::EngineMissing, {std::string(mrwinsys::fileName)});
        return {};
    }

    const char* engine = plan.documentClass == DocumentClass::RasterImage ? qbraster::fileName : qbvector::fileName;
    const std::string from = "-s" + plan.source.id;
    const std::string to = "-t" + plan.target->id;
    const Path draft = files.draftOf(job.target);
    const char* const arguments[] = {engine, from.c_str(), to.c_str(), job.source.c_str(), draft.c_str(), nullptr};
    const Path complaint = files.newName(); // what the engine complained of, carried out of the trapped child
    const auto result = runTrapped(
        [&] {
            confineTemporaryFilesTo(files.directory());
            if (setService)
                setService(job.services.record());
            forgetComplaint();
            const int16_t ran = run(engine, std::size(arguments) - 1, arguments);
            if (ran != 0)
                writeFile(complaint, lastComplaint());
            return ran;
        },
        [&] {
            pumpMessages();
            serveMail();
            return job.goesOn();
        });

    if (result == 0)
        return {true, draft};
    if (result == mrwinsys::moduleMissing)
        job.log.note(Note::EngineMissing, {std::string(engine)});
    else if (job.goesOn())
        job.log.note(result ? Note::EngineFailed : Note::EngineCrashed, {job.source.string()});
    if (const std::string said = readFile(complaint).value_or(""); !said.empty() && job.goesOn())
        job.log.line("The engine's complaint: " + said);
    return {};
}

} // namespace glancer::convmgr
