/*
 * Writes benchmark results as comma-separated lines; row formats a number and passes it to text,
 * which prints.
 */
#include "Report.h"

#include <cstdio>

void Report::row(const std::string& figure, double value, const std::string& unit, int decimals,
                 const std::string& goal, std::optional<bool> met) {
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, value);
    // Number and unit share one column: 0.1234 in "ms" with 3 decimals becomes "0.123 ms".
    text(figure, unit.empty() ? std::string(number) : std::string(number) + " " + unit, goal, met);
}

void Report::text(const std::string& figure, const std::string& value, const std::string& goal,
                  std::optional<bool> met) {
    std::printf("%s,%s,%s,%s\n", figure.c_str(), value.c_str(), goal.c_str(),
                met ? (*met ? "yes" : "NO") : "");
    // Output to a pipe is held back in blocks; flushing gets the row out even if the program dies
    // later.
    std::fflush(stdout);
}
