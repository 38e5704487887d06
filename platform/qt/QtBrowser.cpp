#include "platform/qt/QtBrowser.h"

#include "platform/Run.h"
#include "platform/qt/Logging.h"
#include "platform/qt/OpenerWatch.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

const QString opener = QStringLiteral("xdg-open");

// Starts the opener with the address, without a shell; its process id, or -1 when it cannot start.
pid_t startOpener(const QString& program, const QByteArray& address) {
    const QByteArray path = QFile::encodeName(program);
    char* argv[] = {const_cast<char*>(path.constData()), const_cast<char*>(address.constData()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing for it to read; it writes where the program writes, for the teacher to read.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // None of the program's own connections and files.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The program ignores SIGPIPE for itself (app/Startup), and an ignored signal stays ignored
    // across exec: the opener and the browser it starts get it back at its default, as from any
    // other launcher. No signal blocked.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    // A session of its own, as Qt gave it: a browser it runs in its place outlives a Ctrl+C or a
    // hang-up in the terminal that started the game.
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#else
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
#endif
    posix_spawnattr_setflags(&attributes, flags);

    pid_t pid = -1;
    const int error = posix_spawn(&pid, path.constData(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        qCWarning(lcQt, "%s could not be started for %s: %s", path.constData(), address.constData(),
                  std::strerror(error));
        return -1;
    }
    return pid;
}

} // namespace

QtBrowser::QtBrowser(Run& run, Options options) : run_(run), options_(options) {}

std::optional<Browser::Failure>
QtBrowser::navigate(const QString& url, int /*flags: the desktop's opener always opens a new window*/,
                    std::function<void(Failure)> failed) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid()) {
        qCWarning(lcQt).noquote() << "not an address:" << url;
        return Failure::Broke;
    }
    const QString program = QStandardPaths::findExecutable(opener);
    if (program.isEmpty()) {
        qCWarning(lcQt).noquote() << "no" << opener << "on PATH (xdg-utils);" << address.toString()
                                  << "cannot be opened";
        return Failure::NoOpener;
    }
    const QByteArray encoded = address.toEncoded();
    const pid_t pid = startOpener(program, encoded);
    if (pid < 0)
        return Failure::Broke; // found, but it would not start
    new OpenerWatch(pid, encoded, options_.handOver, options_.poll, reports_,
                    [this, failed = std::move(failed)](Failure failure) {
                        if (!run_.ended())
                            run_.dispatch([&] { failed(failure); });
                    });
    return std::nullopt;
}

} // namespace platform
