#include "platform/qt/QtPlatform.h"

#include "platform/Twips.h"
#include "platform/UsableArea.h"
#include "platform/qt/ButtonOrder.h"
#include "platform/qt/Logging.h"
#include "platform/qt/QtBrowser.h"
#include "platform/qt/ScreenPixels.h"
#include "platform/qt/WaylandHold.h"
#include "platform/x11/PointerSize.h"
#include "platform/x11/Session.h"
#include "platform/x11/WindowKeeper.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

QtPlatform::QtPlatform(QString programName)
    : Run(timers_, *this), programName_(std::move(programName)),
      clock_(QtClock::make(*this, [this] { timers_.deliverDue(clock_->now()); })), timers_(*this, *clock_),
      x11_(x11::Session::open()), monitors_(x11_.get()) {}

QtPlatform::~QtPlatform() = default;

std::unique_ptr<Timer> QtPlatform::createTimer() {
    return timers_.createTimer();
}

namespace {

// The window a box belongs to: it is centred over it and gets no task-bar button of its own. With no
// window active, the window held in place (the game window), not whichever other window Qt lists first.
QWidget* boxOwner(QWidget* held) {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (held && held->isVisible())
        return held;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

// The width a title bar needs for the whole title: the window manager's title font can be half as
// wide again as the box's own in bold, and the bar holds the close box and the frame's corners too.
int titleBarWidth(QFont font, const QString& title) {
    constexpr int closeBoxAndCorners = 120; // pixels
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(title);
    return text * 3 / 2 + closeBoxAndCorners;
}

QPushButton* plainButton(QMessageBox& box, QMessageBox::StandardButton which) {
    QPushButton* button = box.addButton(which);
    button->setIcon(QIcon()); // the run time's boxes show their buttons' words alone
    return button;
}

} // namespace

BoxAnswer QtPlatform::showBox(const QString& prompt, BoxStyle style, const QString& title) {
    // The box belongs to the active window, which can go while the box waits (the help window goes
    // when the program ends from inside the box): it goes with its window, and is looked at only
    // while it lives.
    QPointer<QMessageBox> box = new QMessageBox(boxOwner(held_));
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(prompt);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowModality(Qt::ApplicationModal);
    keepButtonOrder(*box); // "Yes" first, as the run time's boxes have it, on every desktop
    // Wide enough for the whole title, which the window manager would otherwise cut short.
    const int titleWidth = titleBarWidth(box->font(), title);
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());

    // A box of its window: no task-bar button of its own, nothing offered but moving and closing;
    // back at once where a window manager minimises it all the same, as the game waits for it.
    new WindowKeeper(box, false, x11_.get());
    if (x11::Session* x11 = x11_.get()) {
        x11->skipTaskBar(*box);
        x11->offerCloseOnly(*box, true);
        // Centred over its window by both frames as drawn, and whole on the screen. A window manager
        // that tells a box nothing of where it framed it tells it then, in its answer.
        x11->fitPlace(*box, [this, x11, box = QPointer<QWidget>(box.data()),
                             owner = QPointer<QWidget>(box->parentWidget()),
                             monitor = QPointer<QScreen>(monitors_.game())](const QMargins& m) {
            const QScreen* screen = monitor.data();
            const ScreenPixels pixels(screen, monitors_);
            const QSize size = box ? pixels.size(box->size()) : QSize();
            const QRect area = pixels.device(screen ? screen->geometry() : QRect());
            const QRect over =
                owner ? x11->outerPixels(*owner).value_or(pixels.device(owner->frameGeometry())) : area;
            QRect outer(QPoint(), size.grownBy(m));
            outer.moveCenter(over.center());
            outer.moveLeft(std::clamp(outer.left(), area.left(),
                                      std::max(area.left(), area.right() + 1 - outer.width())));
            outer.moveTop(std::clamp(outer.top(), area.top(),
                                     std::max(area.top(), area.bottom() + 1 - outer.height())));
            return QRect(outer.topLeft() + QPoint(m.left(), m.top()), size);
        });
    }

    BoxAnswer answer = BoxAnswer::Ok;
    if (style == BoxStyle::YesNo) {
        QPushButton* yes = plainButton(*box, QMessageBox::Yes);
        QPushButton* no = plainButton(*box, QMessageBox::No);
        box->setDefaultButton(yes);
        box->setEscapeButton(no);
        box->exec();
        answer = box && box->clickedButton() == yes ? BoxAnswer::Yes : BoxAnswer::No;
    } else {
        QPushButton* ok = plainButton(*box, QMessageBox::Ok);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
        box->exec();
    }
    delete box.data();
    return answer;
}

WorkArea QtPlatform::workArea() {
    const QScreen* screen = monitors_.game();
    if (!screen) {
        qCWarning(lcQt) << "no screen; the work area is empty";
        return {};
    }
    const QRect reported = monitors_.reported(*screen);
    const WorkArea area = usableArea(reported, screen->geometry());
    if (area != workAreaOf(reported))
        qCWarning(lcQt) << "the desktop's work area" << reported
                        << "is empty or absurd; the game window covers" << screen->geometry() << "instead";
    return area;
}

float QtPlatform::twipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return float(twipsPerPixel(screen ? screen->logicalDotsPerInchX() : standardDotsPerInch));
}

float QtPlatform::twipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return float(twipsPerPixel(screen ? screen->logicalDotsPerInchY() : standardDotsPerInch));
}

std::optional<int> QtPlatform::pointerSize() {
    return x11_ ? x11_->namedPointerSize() : x11::namedPointerSize(nullptr);
}

namespace {

// The frame the window manager puts around a window, in the screen's pixels: read off a shown
// window, asked for before.
std::optional<QMargins> frameOf(QWidget& window, const ScreenPixels& pixels, x11::Session* x11) {
    if (const std::optional<QMargins> drawn = x11 ? x11->frame(window) : std::nullopt;
        drawn && !drawn->isNull())
        return drawn;
    if (window.isVisible() && window.frameGeometry() != window.geometry())
        return pixels.device(QMargins(window.geometry().left() - window.frameGeometry().left(),
                                      window.geometry().top() - window.frameGeometry().top(),
                                      window.frameGeometry().right() - window.geometry().right(),
                                      window.frameGeometry().bottom() - window.geometry().bottom()));
    return x11 ? x11->frameExtents(window) : std::nullopt;
}

// The monitor a window's outer rectangle stands on: a window not yet shown is on the primary one for
// Qt, wherever it is to go.
const QScreen* screenOf(const QWidget& window, const QRect& outer) {
    if (const QScreen* at = QGuiApplication::screenAt(outer.center()))
        return at;
    const QScreen* screen = window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

void QtPlatform::moveWindow(QWidget& window, float left, double top, double width, double height) {
    // The compositor sizes a window held maximised; a place asked for would only let it out.
    if (window.findChild<WaylandHold*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    const double fx = twipsPerPixelX();
    const double fy = twipsPerPixelY();
    const QRect outer(int(std::lround(left / fx)), int(std::lround(top / fy)), int(std::lround(width / fx)),
                      int(std::lround(height / fy)));
    // The window is fitted in the screen's own pixels, where an outer edge on the work area's edge
    // lands on it exactly at every scale.
    const ScreenPixels pixels(screenOf(window, outer), monitors_);
    const QRect outerPixels = pixels.device(outer);
    // Qt places and sizes a window by its inner area: the outer rectangle less the frame.
    const auto innerOf = [outerPixels](const QMargins& m) {
        return QRect(outerPixels.left() + m.left(), outerPixels.top() + m.top(),
                     std::max(1, outerPixels.width() - m.left() - m.right()),
                     std::max(1, outerPixels.height() - m.top() - m.bottom()));
    };

    // The frame as far as it is known before the window manager has drawn it; the fit puts right
    // what it got wrong once the window is mapped, and what Qt's rounding got wrong.
    const std::optional<QMargins> frame = frameOf(window, pixels, x11_.get());
    QRect inner = pixels.logical(innerOf(frame.value_or(QMargins())));
    inner.setSize(inner.size().expandedTo(QSize(1, 1)));
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(inner.size());
    if (frame)
        window.setGeometry(inner);
    else {
        // Not knowing the frame, let the window manager put the frame itself at the place.
        window.resize(inner.size());
        window.move(outer.topLeft());
    }
    // The window's fit to its frame is made with its first placing: a window fixed in place is held
    // there, any other one is fitted once it is mapped.
    if (x11_)
        x11_->fitPlace(window, innerOf);
}

void QtPlatform::fixWindowInPlace(QWidget& window) {
    held_ = &window;
    if (WaylandHold::applies()) {
        new WaylandHold(window);
        return;
    }
    window.setFixedSize(window.size());
    new WindowKeeper(&window, true, x11_.get());
    if (x11_) {
        x11_->holdPlace(window);
        x11_->offerCloseOnly(window);
        // Where the window manager reads the Motif functions only for a window without a type, the
        // window then cannot be moved at all, not even for the length of a drag.
        x11_->untype(window);
    }
}

void QtPlatform::centreWindow(QWidget& window) {
    const QScreen* screen = monitors_.game();
    if (!screen) {
        qCWarning(lcQt) << "no screen; the window stays where the window manager puts it";
        return;
    }
    const ScreenPixels pixels(screen, monitors_);
    const QRect area = pixels.device(screen->geometry());
    const QSize size = pixels.size(window.size());
    // Centred by its outer frame, in the screen's pixels.
    const auto innerOf = [area, size](const QMargins& m) {
        const QSize outer = size.grownBy(m);
        return QRect(QPoint(area.left() + (area.width() - outer.width()) / 2 + m.left(),
                            area.top() + (area.height() - outer.height()) / 2 + m.top()),
                     size);
    };
    const std::optional<QMargins> frame = frameOf(window, pixels, x11_.get());
    if (frame)
        window.setGeometry(QRect(pixels.logical(innerOf(*frame)).topLeft(), window.size()));
    else
        window.move(
            pixels.logical(innerOf(QMargins())).topLeft()); // the window manager puts the frame itself there
    // The window's fit to its frame is made with its first placing: a window fixed in place is held
    // there, any other one is fitted once it is mapped.
    if (x11_)
        x11_->fitPlace(window, innerOf);
}

void QtPlatform::setWindowHeight(QWidget& window, double height) {
    // The top edge stays where the window manager has it.
    const QRectF outer = windowOuter(window);
    moveWindow(window, float(outer.left()), outer.top(), outer.width(), height);
}

QRectF QtPlatform::windowOuter(QWidget& window) {
    // The frame as the window manager drew it, where it tells; else as Qt knows it.
    const QRect outer = (x11_ ? x11_->outer(window) : std::nullopt).value_or(window.frameGeometry());
    const double fx = twipsPerPixelX();
    const double fy = twipsPerPixelY();
    return QRectF(outer.left() * fx, outer.top() * fy, outer.width() * fx, outer.height() * fy);
}

void QtPlatform::keepOffTaskBar(QWidget& window) {
    // Nothing would bring back a minimised window that has no task-bar button, and some window
    // managers offer minimise whatever the window's type says.
    new WindowKeeper(&window, false, x11_.get());
    if (x11_)
        x11_->skipTaskBar(window);
}

void QtPlatform::bringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
    // Qt asks as the program, which a window manager that prevents focus stealing refuses for a
    // window the user did not just click; as a pager it is done.
    if (x11_)
        x11_->activate(window);
}

float QtPlatform::timer() {
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

std::unique_ptr<Browser> QtPlatform::createBrowser() {
    return std::make_unique<QtBrowser>(*this);
}

int QtPlatform::run(QWidget& firstWindow) {
    if (!ended())
        firstWindow.show();
    // Showing can end it too, as any way in from the toolkit can.
    return ended() ? exitCode() : QApplication::exec();
}

void QtPlatform::quit(int exitCode) {
    QApplication::closeAllWindows();
    QCoreApplication::exit(exitCode);
}

void QtPlatform::reportError(const RuntimeError& error) {
    QMessageBox::critical(
        nullptr, programName_,
        QStringLiteral("Ошибка выполнения %1:\n\n%2").arg(error.number).arg(error.description));
}

} // namespace platform
