#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program started from here, timed from the moment just before fork, and its peak resident memory
// as the kernel counts it when the program has gone.
class Child {
public:
    // With talk, the child's standard input and output are pipes to this process.
    explicit Child(const std::vector<std::string>& command, bool talk = false);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    double startedAt() const { return startedAt_; }

    // One line of the child's output without its line break; empty at its end.
    std::string readLine();
    void writeLine(const std::string& line);

    // Waits for the child to end, after a SIGTERM when terminate is set; returns the peak RSS in KiB.
    long finish(bool terminate);

private:
    pid_t pid_ = -1;
    double startedAt_ = 0;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};
