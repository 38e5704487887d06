#pragma once

#include <QString>

namespace platform {

// Raised by the run-time services when an operation cannot go on (an overflow, a failing call).
// It travels up to the handler boundary (Run::dispatch), which reports it and ends the program.
struct RuntimeError {
    // The run time's numbers of the errors raised here.
    static constexpr int overflow = 6;
    static constexpr int internalError = 51;

    int number;
    QString description;
};

// Thrown by Run::end(): the program ends at once, nothing more of the handler runs.
struct ProgramEnd {
    int exitCode = 0;
};

[[noreturn]] void raiseOverflow();

} // namespace platform
