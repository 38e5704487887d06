// The game window on the real Qt backend, held ready for one press after another. Each round the
// turn clock's placing handler puts the face at a new place and the animation handler shows it, as
// in a game but without the wait; then the driver on standard input is told where the face is.

#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/Program.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A point of the face that is filled on all three pictures: yellow on a grin frame, red when angry.
const QPoint pressPoint(5, 32);

void round(platform::Run& run, TestingForm1& form) {
    run.dispatch([&form] {
        form.setTurnCount(0); // every round a placing tick, never the ending one
        form.Timer1_Timer();
        form.Timer3_Timer();
    });
    // Time for the face to be painted before the driver presses it.
    QTimer::singleShot(20, &form, [&form] {
        const QPoint at = form.Image1[0]->mapTo(&form, pressPoint);
        std::printf("ready %llu %d %d\n", static_cast<unsigned long long>(form.winId()), at.x(), at.y());
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    klikotop::setUpApplication(app);
    platform::QtPlatform platform(program::name);
    TestingForm1 form(platform);
    form.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &form, [&] {
        // One word a line: "next" for another round, "quit" at the end.
        char words[256];
        const ssize_t n = read(STDIN_FILENO, words, sizeof words);
        if (n <= 0 || std::memchr(words, 'q', std::size_t(n)))
            QCoreApplication::quit();
        else
            round(platform, form);
    });
    QTimer::singleShot(1000, &form, [&] {
        form.Command1->click();
        // The turn clock waits, as it does behind the warning box; the face stays where the rounds put it.
        form.Timer1->setEnabled(false);
        round(platform, form);
    });
    return QApplication::exec();
}
