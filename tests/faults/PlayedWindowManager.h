#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

// The window manager of a session without one, played by the test on a thread and a connection
// of its own: it maps the windows that ask to be mapped and passes their requests to move or resize
// on, as every window manager passes on those of a window it does not frame. What the program asks
// of it, and what the program writes on its windows, it notes in order, one line each:
//   "state remove NAME NAME"   a _NET_WM_STATE message (add, remove or toggle) and its two states
//   "motif F U D"              _MOTIF_WM_HINTS as the window is mapped, and as each writing of it
//                              leaves it: flags, functions, decorations
//   "configure ID"             a request to move or resize window ID, passed on
class PlayedWindowManager {
public:
    // Takes the display's window management; ok() tells whether it could.
    explicit PlayedWindowManager(const QString& display);
    ~PlayedWindowManager();
    PlayedWindowManager(const PlayedWindowManager&) = delete;
    PlayedWindowManager& operator=(const PlayedWindowManager&) = delete;

    bool ok() const { return ok_; }
    QStringList noted() const;

    // Writes a property of a window, as the window manager writes its states or frame extents.
    void setAtoms(std::uint32_t window, const char* property, const QList<QByteArray>& atoms);
    void setCardinals(std::uint32_t window, const char* property, const std::vector<std::uint32_t>& values);

private:
    void run();
    void note(const QString& line);
    void noteMotif(std::uint32_t window, std::uint32_t motif);
    QString nameOf(std::uint32_t atom);
    std::uint32_t atom(const char* name);

    xcb_connection_t* c_ = nullptr;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QStringList noted_;
    std::thread thread_;
};
