/*
 * Reads the kernel's running counts for each thread of a process into threads_, keyed by thread
 * id, and adds them up on request. The counts run from each thread's start, so the cost of a span
 * is the difference between two totals.
 */
#include "ThreadUsage.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

void ThreadUsage::sample() {
    // Every thread is taken as ended until the listing shows it again; if the process has gone,
    // all stay so, with their last counts.
    for (auto& [id, t] : threads_)
        t.alive = false;
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return;
    while (const dirent* d = readdir(dir)) {
        if (d->d_name[0] == '.')
            continue;
        const std::string task = tasks + "/" + d->d_name;
        Thread t;
        t.alive = true;
        // The first figure is the time on a CPU, in nanoseconds.
        std::ifstream sched(task + "/schedstat");
        double ns = 0;
        if (sched >> ns)
            t.cpuMs = ns / 1e6;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);) {
            std::istringstream words(line);
            std::string key;
            long value = 0;
            // Whole words are compared, so the nonvoluntary_ctxt_switches line does not match.
            if (words >> key >> value && key == "voluntary_ctxt_switches:")
                t.wakeups = value;
        }
        // Replaces the earlier entry instead of adding to it, as the figures are already
        // cumulative.
        threads_[std::strtol(d->d_name, nullptr, 10)] = t;
    }
    closedir(dir);
}

ThreadUsage::Totals ThreadUsage::totals() const {
    Totals sum;
    for (const auto& [id, t] : threads_) {
        sum.cpuMs += t.cpuMs;
        sum.wakeups += t.wakeups;
        sum.threads += t.alive ? 1 : 0;
        sum.ended += t.alive ? 0 : 1;
    }
    return sum;
}
