#include <QApplication>
#include <QPushButton>

// One window, one button: what any Qt Widgets program costs.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Старт"));
    button.show();
    return QApplication::exec();
}
