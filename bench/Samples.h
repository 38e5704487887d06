#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Measured values of one figure and the order statistics the table shows.
class Samples {
public:
    void add(double value) { values_.push_back(value); }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const std::vector<double>& values() const { return values_; }

    double min() const { return empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
    double max() const { return empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }
    double median() const { return quantile(0.5); }

    // Linear between the two nearest ranks, so the median of an even count is the mean of the middle two.
    double quantile(double q) const {
        if (empty())
            return 0;
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const double rank = q * double(sorted.size() - 1);
        const auto below = std::size_t(rank);
        const std::size_t above = std::min(below + 1, sorted.size() - 1);
        return sorted[below] + (rank - double(below)) * (sorted[above] - sorted[below]);
    }

private:
    std::vector<double> values_;
};
