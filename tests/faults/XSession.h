#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A session of its own for a test, as a desktop gives one: an Xvfb display whose number the server
// picks, a session bus, a runtime folder, openbox if asked, and the real program started in it.
// Nothing of the machine's own session reaches it. Everything it starts it ends itself.
class XSession {
public:
    explicit XSession(bool windowManager = true);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return server_ && bus_; }
    QString display() const { return QStringLiteral(":") + number_; }
    static constexpr QSize screen{1024, 768};

    // The environment the program gets: this display, bus and runtime folder, a fixed locale, and none
    // of the machine's own desktop or Qt settings.
    QProcessEnvironment environment() const;
    // Starts the built program with the environment, behind a wrapper if given (strace ...), in a
    // working directory if given; the session ends it if it is still running.
    QProcess& start(const QProcessEnvironment& env, const QStringList& wrapper = {},
                    const QString& workingDirectory = {});

    // Whether the face, grinning or angry, shows in the window within `ms`: a quarter of a second
    // after Start on an idle machine, much later on a busy one. The window must be in front of all
    // others then, as a copy of the program in front of it would show a face of its own there.
    bool faceShows(const QString& window, int ms = 30000) const;
    // Whether the window manager has the window in front of all others; with no window manager, yes.
    bool inFront(const QString& window) const;

    // A tool on this display (xdotool, xprop, xwininfo); its output, or a null string on failure.
    QString tool(const QString& program, const QStringList& args) const;
    // The program's windows that show, as X window ids; waits until there are at least `count`.
    QStringList windows(qint64 pid, int count = 1, int waitMs = 10000) const;
    QRect geometry(const QString& window) const;
    QString title(const QString& window) const;
    void click(const QString& window, QPoint at) const;
    void key(const QString& window, const QString& keys) const;

    QImage grab() const;
    // Pixels of exactly this colour within the rectangle.
    static int count(const QImage& image, const QRect& rect, QRgb colour);

    // The X server goes away, as when the session is torn down under the program.
    void killServer();

private:
    void end(QProcess* process);

    // Starts a helper that prints one line on its standard output once it is ready; that line.
    static QString startAndRead(QProcess& process, const QString& program, const QStringList& args);

    QString number_;
    QString busAddress_;
    QTemporaryDir runtime_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> manager_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};
