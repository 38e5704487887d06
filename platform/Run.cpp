/*
 * Runs handlers and turns a thrown ProgramEnd or RuntimeError into a single end of the run.
 */
#include "platform/Run.h"

#include "platform/Boxes.h"
#include "platform/TimerCore.h"

namespace platform {

void Run::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEnd& end) {
        boxes_.stopTelling();
        endNow(end.exitCode);
    } catch (const RuntimeError& error) {
        // Comes before the report, so that no new notice opens while the error is being reported.
        boxes_.stopTelling();
        reportError(error);
        endNow(1);
    }
}

void Run::endNow(int exitCode) {
    // A later end, as from a nested handler, keeps the first exit code.
    if (ended_)
        return;
    ended_ = true;
    exitCode_ = exitCode;
    timers_.stopAll();
    quit(exitCode);
}

} // namespace platform
