/*
 * Builds a private X session out of child processes and drives programs in it. The constructor
 * starts Xvfb, then the session bus, then openbox if wanted; the order matters because
 * environment() hands the display number and the bus address to whatever starts later. A server or
 * bus that fails leaves its pointer null, which ok() reports. Most questions about windows go
 * through tool(), which runs a command-line program in that environment and gives text to parse,
 * while grab() reads the screen over an X connection of its own.
 */
#include "XSession.h"

#include "ScrubbedEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace {

// Tests the condition at least once, even with ms = 0, and once more after the last sleep. The
// deadline is looked at only between tests, so a slow condition can overrun it.
bool waitFor(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

XSession::XSession(bool windowManager) {
    auto server = std::make_unique<QProcess>();
    // With -displayfd 1 the server picks a free number and prints it on standard output: 99 makes
    // the display :99. -noreset keeps the server from resetting when its last client leaves, as
    // happens between one short-lived tool and the next.
    number_ = startAndRead(*server, QStringLiteral("Xvfb"),
                           {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-dpi"),
                            QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-noreset")});
    if (number_.isEmpty()) {
        end(server.get());
        return;
    }
    // Stored only once the number has been read, so a set server_ means a server that answered.
    server_ = std::move(server);
    if (!runtime_.isValid() ||
        !QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    // The bus's socket lies in the session's runtime folder and goes with it.
    auto bus = std::make_unique<QProcess>();
    // --nofork keeps the daemon as the direct child, so that end() can stop it through its
    // QProcess.
    busAddress_ = startAndRead(
        *bus, QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
         QStringLiteral("--address=unix:dir=") + runtime_.path(), QStringLiteral("--print-address=1")});
    if (busAddress_.isEmpty()) {
        end(bus.get());
        return;
    }
    bus_ = std::move(bus);
    if (server_ && windowManager) {
        manager_ = std::make_unique<QProcess>();
        // Taken only now, when both the display number and the bus address are known.
        QProcessEnvironment env = environment();
        manager_->setProcessEnvironment(env);
        manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        manager_->waitForStarted();
        // openbox is up once it owns the window manager's selection.
        waitFor(
            [&] {
                return tool(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QLatin1String("window id"));
            },
            30000);
    }
}

// Programs go first, while their display and bus still run, and the server last. The runtime
// folder is removed after this body, when the bus no longer uses it.
XSession::~XSession() {
    for (auto& p : programs_)
        end(p.get());
    end(manager_.get());
    end(bus_.get());
    end(server_.get());
}

QString XSession::startAndRead(QProcess& process, const QString& program, const QStringList& args) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForStarted())
        return {};
    // A busy machine may take its time; a helper that dies says so at once.
    const QDeadlineTimer deadline(30000);
    // Waits for a whole line, not just some output. The loop also ends when the helper exits, and
    // a line it printed before that is still returned; on an empty result the caller must end the
    // process.
    while (!process.canReadLine() && process.state() == QProcess::Running && !deadline.hasExpired())
        process.waitForReadyRead(100);
    return process.canReadLine() ? QString::fromLocal8Bit(process.readLine()).trimmed() : QString();
}

// Accepts null and processes that are not running. It asks politely first and kills after 3
// seconds, so one stubborn process can take about 6.
void XSession::end(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

QProcessEnvironment XSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A table entry with a value sets the variable, one without removes it.
    for (const auto& [name, value] : scrubbedEnvironment)
        if (value)
            env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        else
            env.remove(QString::fromLatin1(name));
    // These come after the table, so the session's own values win over an entry of the same name.
    env.insert(QStringLiteral("DISPLAY"), display());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    // In the sanitizer build, what the toolkit leaves at the end is not looked at.
    if (!env.contains(QStringLiteral("LSAN_OPTIONS")))
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QStringLiteral("suppressions=" KLIKOTOP_LSAN_SUPPRESSIONS ":use_tls=0"));
    return env;
}

// Looks at least once, even with ms = 0. The window's absolute position is also its place in the
// grabbed root image, so its rectangle can be used there directly. Pure yellow and pure red pixels
// are added together, and inFront() runs its tool only when there are more than 500. A failed grab
// counts as 0 and is tried again.
bool XSession::faceShows(const QString& window, int ms) const {
    const QDeadlineTimer deadline(ms);
    do {
        const QImage screen = grab();
        const QRect r = geometry(window);
        if (count(screen, r, qRgb(255, 255, 0)) + count(screen, r, qRgb(255, 0, 0)) > 500 && inFront(window))
            return true;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

bool XSession::inFront(const QString& window) const {
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400006, 0x600006", bottom to top
    const QString stacking =
        tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const qsizetype hash = stacking.indexOf(QLatin1Char('#'));
    // Without a manager the answer is yes. With one, a missing # means that no list was read, and
    // the answer is no.
    if (!manager_ || hash < 0)
        return !manager_;
    bool ok = false;
    // The last entry is the topmost. Base 0 accepts the 0x form, so 0x600006 becomes 6291462,
    // which is compared with the window id read as decimal.
    const qulonglong top = stacking.mid(hash + 1).section(QLatin1Char(','), -1).trimmed().toULongLong(&ok, 0);
    return ok && top == window.toULongLong();
}

QProcess& XSession::start(const QProcessEnvironment& env, const QStringList& wrapper,
                          const QString& workingDirectory) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process->setWorkingDirectory(workingDirectory);
    // The wrapper's first word becomes the command and the program its last argument: {strace,
    // -ff} runs strace with -ff and the program. With no wrapper the program itself is the first
    // word.
    QStringList args = wrapper;
    args << QStringLiteral(KLIKOTOP_PROGRAM);
    process->start(args.takeFirst(), args);
    process->waitForStarted();
    programs_.push_back(std::move(process));
    // The reference stays good when more programs are added: the vector moves the pointers, not
    // the processes. The session keeps ownership.
    return *programs_.back();
}

QString XSession::tool(const QString& program, const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    // A timeout of 10 seconds, a crash and a non-zero exit code all give the null string.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QString out = QString::fromLatin1(""); // empty, but not null: the tool ran
    out += QString::fromLocal8Bit(p.readAllStandardOutput());
    return out;
}

QStringList XSession::windows(qint64 pid, int count, int waitMs) const {
    QStringList ids;
    waitFor(
        [&] {
            // Each try replaces the list. When time runs out the last one is returned, even if it
            // holds fewer than count ids, so the caller must check its size.
            ids = tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--pid"), QString::number(pid)})
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return ids.size() >= count;
        },
        waitMs);
    return ids;
}

QRect XSession::geometry(const QString& window) const {
    const QString info = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    // Reads the number between a label and the end of its line: "Width: 800" gives 800. A missing
    // label gives -1, so a failed tool makes a rectangle off the screen, in which count() finds
    // nothing.
    auto field = [&](const QString& name) {
        const qsizetype at = info.indexOf(name);
        return at < 0 ? -1 : info.mid(at + name.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return QRect(field(QStringLiteral("Absolute upper-left X:")),
                 field(QStringLiteral("Absolute upper-left Y:")), field(QStringLiteral("Width:")),
                 field(QStringLiteral("Height:")));
}

QString XSession::title(const QString& window) const {
    return tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed();
}

// The point is in the window's own pixels; button 1 is the left one. The tool's result is dropped,
// so a failed click is not reported.
void XSession::click(const QString& window, QPoint at) const {
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
          QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// --sync holds the key back until the window is active. Activation is a request to the window
// manager, so this needs a session that has one.
void XSession::key(const QString& window, const QString& keys) const {
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"), keys});
}

QImage XSession::grab() const {
    xcb_connection_t* c = xcb_connect(qPrintable(display()), nullptr);
    QImage image;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_image_reply_t* reply =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0, s->width_in_pixels,
                                              s->height_in_pixels, ~0u),
                                nullptr);
        // The QImage only wraps the reply's memory, so copy() must come before the free. Another
        // depth, or no reply, leaves the image null.
        if (reply && reply->depth == 24)
            image = QImage(xcb_get_image_data(reply), s->width_in_pixels, s->height_in_pixels,
                           QImage::Format_RGB32)
                        .copy();
        std::free(reply);
    }
    xcb_disconnect(c);
    return image;
}

int XSession::count(const QImage& image, const QRect& rect, QRgb colour) {
    int n = 0;
    // Clipping keeps pixel() inside the image for a window partly off the screen: x = 1000 and
    // width 100 on a 1024-pixel screen leaves columns 1000 to 1023.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

void XSession::killServer() {
    if (server_)
        server_->kill();
    server_->waitForFinished(3000);
}
