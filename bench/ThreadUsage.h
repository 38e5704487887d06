#pragma once

#include <sys/types.h>

#include <map>

// CPU time and sleeps of every thread of a process, read from /proc. A thread that ends keeps the
// counts it last had, so sample often enough that none is lost.
class ThreadUsage {
public:
    struct Totals {
        double cpuMs = 0;
        long wakeups = 0; // voluntary context switches: each is a sleep that something ended
        int threads = 0;  // alive at the last sample
        int ended = 0;    // seen once, gone since
    };

    explicit ThreadUsage(pid_t pid) : pid_(pid) {}

    void sample();
    Totals totals() const;

private:
    struct Thread {
        double cpuMs = 0;
        long wakeups = 0;
        bool alive = false;
    };
    pid_t pid_;
    std::map<long, Thread> threads_;
};
