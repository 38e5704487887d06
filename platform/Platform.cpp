/*
 * Runs a handler and turns what it throws into the program's end, reporting a RuntimeError first.
 */
#include "platform/Platform.h"

namespace platform {

void Platform::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEnd& end) {
        endNow(end.exitCode);
    } catch (const RuntimeError& error) {
        reportError(error);
        endNow(1);
    }
}

} // namespace platform
