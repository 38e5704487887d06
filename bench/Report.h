#pragma once

#include <optional>
#include <string>

// Prints rows of the results table as CSV on standard output: figure, value, unit, goal, met.
// The runner gathers the rows of every benchmark into one table; no text may hold a comma.
class Report {
public:
    static void row(const std::string& figure, double value, const std::string& unit, int decimals,
                    const std::string& goal = {}, std::optional<bool> met = {});
    // A row whose value is a count or a word rather than a measured number.
    static void text(const std::string& figure, const std::string& value, const std::string& goal = {},
                     std::optional<bool> met = {});
};
