/*
 * Starts a command with fork and execv, can talk to it line by line over two pipes, and collects
 * it with wait4, whose usage record holds the peak memory. pid_ is positive while there is a child
 * to collect; the destructor terminates and collects one that finish has not.
 */
#include "Child.h"

#include "Clock.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Child::Child(const std::vector<std::string>& command, bool talk) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (talk && (pipe(in) != 0 || pipe(out) != 0))
        throw std::runtime_error("pipe failed");
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    startedAt_ = nowMs();
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (talk) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]);
            // A child holding the write end of its own input would never read end of file there.
            close(in[1]);
            close(out[0]);
            close(out[1]);
        }
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        // _exit leaves alone the exit handlers and unflushed stdio text copied from the parent;
        // 127 is the shell's status for a command not found.
        _exit(127);
    }
    if (talk) {
        close(in[0]);
        // With this copy open, readLine would wait for ever after the child has gone, since the
        // pipe would still have a writer.
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
}

Child::~Child() {
    if (pid_ > 0)
        finish(true);
    if (toChild_ >= 0)
        close(toChild_);
    if (fromChild_ >= 0)
        close(fromChild_);
}

// A read may bring part of a line or several, so the surplus waits in buffer_: "ab\ncd" returns
// "ab" and keeps "cd" for the next call.
std::string Child::readLine() {
    for (;;) {
        const auto end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        char chunk[256];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0)
            return {};
        buffer_.append(chunk, std::size_t(n));
    }
}

void Child::writeLine(const std::string& line) {
    const std::string text = line + "\n";
    if (write(toChild_, text.data(), text.size()) != ssize_t(text.size()))
        throw std::runtime_error("the child stopped listening");
}

long Child::finish(bool terminate) {
    if (pid_ <= 0)
        return 0;
    if (terminate)
        kill(pid_, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    // Makes a second finish, or the destructor after it, return at once instead of signalling a
    // pid the kernel may have given away.
    pid_ = -1;
    return usage.ru_maxrss;
}
