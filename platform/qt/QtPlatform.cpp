#include "platform/qt/QtPlatform.h"

#include "platform/qt/ButtonOrder.h"
#include "platform/qt/Logging.h"
#include "platform/qt/QtBrowser.h"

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
      windows_(desktop::WindowManager::forThisSession()) {
    windows_.start(*QCoreApplication::instance());
}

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
    QPointer<QMessageBox> box = new QMessageBox(boxOwner(windows_.held()));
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

    // A box of its window: no task-bar button of its own, nothing offered but moving and closing,
    // centred over its window.
    windows_.ownBox(*box);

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
