#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Author.h"
#include "help/LinkLook.h"
#include "help/Program.h"
#include "help/about.h"
#include "platform/qt/QtPlatform.h"

#include "ShownHelp.h"
#include "VirtualPlatform.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

bool isInk(QRgb p, QRgb background) {
    const int d = std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                            std::abs(qBlue(p) - qBlue(background))});
    return d > 80;
}

// The box of the pixels in `area` that differ clearly from the background colour: the ink of the
// text drawn there. Null when there is none.
QRect inkBox(const QImage& image, const QRect& area, QRgb background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y), background))
                box |= QRect(x, y, 1, 1);
    return box;
}

// How many pixels of `area` are ink in the image and not in `other`, which shows just that area, or
// the other way round.
int inkDifference(const QImage& image, const QRect& area, const QImage& other, QRgb background) {
    int differing = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            differing += isInk(image.pixel(area.left() + x, area.top() + y), background) !=
                         isInk(other.pixel(x, y), background);
    return differing;
}

QImage shot(QWidget& widget) {
    return widget.grab().toImage();
}

void deliverClose() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The help window: its frame and controls, the link words over the paragraphs' words, the blink and
// the unfolding catalogue, and its life between the Help button, its close box and the game window.
class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void opensSmallCentredOffTheTaskBar() {
        ShownHelp h;
        QVERIFY(h.w && h.w->isVisible());
        QCOMPARE(h.w->windowTitle(), author::fullName);
        QVERIFY(h.w->windowType() == Qt::Window); // an ordinary window: no tool window kept above all
        QCOMPARE(h.vp.broughtToFront, std::vector<const QWidget*>{h.w});
        QVERIFY(!h.w->windowIcon().isNull());
        QVERIFY(!h.w->parentWidget()); // no owner
        QVERIFY(!h.w->isModal());
        // 6825 x 2625 twips, fixed.
        QCOMPARE(h.w->size(), QSize(455, 175));
        QCOMPARE(h.w->minimumSize(), h.w->maximumSize());
        QCOMPARE(h.w->pos(), QPoint((1024 - 455) / 2, (768 - 175) / 2));
        QCOMPARE(h.vp.offTaskBar, std::vector<const QWidget*>{h.w});
        // The catalogue lies wholly below the small window's client area.
        QVERIFY(h.w->Text1->geometry().top() >= h.w->height());
        QCOMPARE(h.w->Label6->foreColor(), linklook::blue);
        QVERIFY(h.w->Timer1->enabled());
        QCOMPARE(h.w->Timer1->interval(), 200);
    }

    void eachControlAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place"); // pixels at 15 twips a pixel; a null rect: placed by the font
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QPoint>("hotSpot"); // (-1, -1): the ordinary arrow
        QTest::addColumn<bool>("blue");
        const QPoint arrow(-1, -1);
        const QPoint hand16(12, 1);
        const QPoint hand(6, 0);
        const QString icq = author::fullNameGenitive + QStringLiteral(" в свой список ICQ контактов ");
        QTest::newRow("Frame1") << "Frame1" << QRect(135, 104, 312, 60) << QString() << QString() << arrow
                                << false;
        QTest::newRow("Label6") << "Label6" << QRect() << QStringLiteral("Другие мои программы")
                                << QStringLiteral(" Показать список программ ") << hand16 << true;
        QTest::newRow("Label5") << "Label5" << QRect(6, 13, 233, 40)
                                << QStringLiteral(
                                       "Отзывы и свои предложения присылайте на\r\nДругие мои программы Вы "
                                       "найдёте на\r\nРежим On-Line тоже приветствуется на ICQ")
                                << QString() << arrow << false;
        QTest::newRow("Label9") << "Label9" << QRect() << author::email
                                << QStringLiteral(" Только без мата !!! ") << hand16 << true;
        QTest::newRow("Label10")
            << "Label10" << QRect() << author::siteHost
            << QStringLiteral(" Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ")
            << hand16 << true;
        QTest::newRow("Label4") << "Label4" << QRect() << author::icqNumber
                                << QStringLiteral(" Добавить ") + icq << hand16 << true;
        QTest::newRow("Picture2") << "Picture2" << QRect(8, 6, 121, 160) << QString()
                                  << QStringLiteral("  Добавить ") + icq << hand << false;
        QTest::newRow("Label3") << "Label3" << QRect() << QStringLiteral("Исходная программа")
                                << QStringLiteral(" Перейти к просмотру ") << hand << true;
        QTest::newRow("Label2") << "Label2" << QRect(139, 72, 299, 31)
                                << QStringLiteral(
                                       "Программа проста в управлении. Необходимо щёлкать левой кнопкой на "
                                       "появляющуюся мордочку.")
                                << QString() << arrow << false;
        QTest::newRow("Label1") << "Label1" << QRect(136, 10, 307, 55)
                                << QStringLiteral(
                                       "Данная программа написана специально для начальной школы. Исходная "
                                       "программа , написанная для старшеклассников, оказалась слишком "
                                       "трудна в освоении малышами.")
                                << QString() << arrow << false;
        QTest::newRow("Text1") << "Text1" << QRect(10, 177, 437, 141) << QString() << QString()
                               << QPoint(-2, -2) << false;
    }
    void eachControlAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QFETCH(QPoint, hotSpot);
        QFETCH(bool, blue);
        ShownHelp h;
        auto* control = h.control<QWidget>(qPrintable(name));
        QVERIFY(control);
        if (!place.isNull())
            QCOMPARE(control->geometry(), place);
        if (auto* label = qobject_cast<QLabel*>(control); label && !text.isEmpty())
            QCOMPARE(label->text(), text);
        QCOMPARE(control->toolTip(), tip);
        if (hotSpot == QPoint(-1, -1))
            QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        else if (hotSpot.x() >= 0) {
            QCOMPARE(control->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(control->cursor().hotSpot(), hotSpot);
            QCOMPARE(control->cursor().pixmap().size(), QSize(32, 32));
        }
        if (auto* label = qobject_cast<platform::Label*>(control)) {
            QCOMPARE(label->foreColor() == linklook::blue, blue);
            QCOMPARE(label->palette().color(QPalette::WindowText) == QColor(0, 0, 255), blue);
        }
    }

    void pictureAndCatalogue() {
        ShownHelp h;
        const QPixmap picture = h.w->Picture2->pixmap();
        QCOMPARE(picture.size(), QSize(120, 156));
        QVERIFY(h.w->Picture2->frameWidth() > 0);
        QCOMPARE(h.w->Picture2->alignment(), Qt::AlignLeft | Qt::AlignTop);

        QPlainTextEdit* text = h.w->Text1;
        QVERIFY(text->isReadOnly());
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QString catalogue = text->toPlainText();
        QVERIFY2(catalogue.size() > 14000 && catalogue.size() < 18000,
                 qPrintable(QString::number(catalogue.size())));
        QCOMPARE(text->document()->blockCount(), 109);
        QVERIFY(catalogue.contains(QLatin1Char('\n') + QString(69, QLatin1Char('-')) + QLatin1Char('\n')));
        QVERIFY(!catalogue.contains(QLatin1Char('\r')));
    }

    void frontToBack() {
        ShownHelp h;
        // Qt paints later siblings in front.
        const QObjectList& window = h.w->children();
        auto at = [&](const QObjectList& list, QObject* o) { return list.indexOf(o); };
        QList<QObject*> frontToBack = {h.w->Text1,  h.w->Frame1, h.w->Picture2,
                                       h.w->Label3, h.w->Label2, h.w->Label1};
        for (qsizetype i = 1; i < frontToBack.size(); ++i)
            QVERIFY2(at(window, frontToBack[i - 1]) > at(window, frontToBack[i]),
                     qPrintable(frontToBack[i]->objectName()));
        const QObjectList& frame = h.w->Frame1->children();
        frontToBack = {h.w->Label6, h.w->Label5, h.w->Label9, h.w->Label10, h.w->Label4};
        for (qsizetype i = 1; i < frontToBack.size(); ++i)
            QVERIFY2(at(frame, frontToBack[i - 1]) > at(frame, frontToBack[i]),
                     qPrintable(frontToBack[i]->objectName()));
        // The transparent paragraph in front of the three links it is followed by.
        QVERIFY(!h.w->Label5->autoFillBackground());
        for (QWidget* opaque :
             {(QWidget*)h.w->Label9, (QWidget*)h.w->Label10, (QWidget*)h.w->Label4, (QWidget*)h.w->Label3})
            QVERIFY(opaque->autoFillBackground());
    }

    void textsFitTheirLabels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownLinesOnly"); // breaks only where the text has a line feed
        QTest::newRow("Label1") << "Label1" << false;
        QTest::newRow("Label2") << "Label2" << false;
        QTest::newRow("Label5") << "Label5" << true;
    }
    void textsFitTheirLabels() {
        QFETCH(QString, name);
        QFETCH(bool, ownLinesOnly);
        ShownHelp h;
        auto* label = h.control<QLabel>(qPrintable(name));
        const QFontMetrics metrics(label->font());
        const QRect laid =
            metrics.boundingRect(QRect(QPoint(), label->size()), Qt::TextWordWrap, label->text());
        QVERIFY2(laid.height() <= label->height(), qPrintable(QString::number(laid.height())));
        if (ownLinesOnly)
            QCOMPARE(laid.height(),
                     metrics.boundingRect(QRect(0, 0, 10000, 10000), 0, label->text()).height());
        // Ink in the bottom row would be a line cut off.
        const QImage image = shot(*label);
        const QRect ink = inkBox(image, image.rect(), label->palette().color(QPalette::Window).rgb());
        QVERIFY(!ink.isNull());
        QVERIFY2(ink.bottom() < label->height() - 1, qPrintable(QString::number(ink.bottom())));
    }

    // A link label lying on words of a paragraph label shows the same words at the same pixels.
    void linkWordsSitOnTheirWords_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<int>("line");
        QTest::newRow("Label6 at the start of Label5's second line") << "Label6"
                                                                     << "Label5" << 1;
        QTest::newRow("Label3 inside Label1's second line") << "Label3"
                                                            << "Label1" << 1;
    }
    void linkWordsSitOnTheirWords() {
        QFETCH(QString, link);
        QFETCH(QString, paragraph);
        QFETCH(int, line);
        ShownHelp h;
        auto* overlay = h.control<platform::Label>(qPrintable(link));
        auto* under = h.control<QLabel>(qPrintable(paragraph));
        QWidget* parent = overlay->parentWidget();
        overlay->setForeColor(AboutWindow::black);
        const QRect r = overlay->geometry();
        // Not cut: the whole text fits the label.
        QVERIFY(QFontMetricsF(overlay->font()).horizontalAdvance(overlay->text()) <= r.width());

        overlay->hide();
        const QImage words = shot(*parent);
        overlay->show();
        const QImage own = shot(*overlay);
        const QRgb background = parent->palette().color(QPalette::Window).rgb();
        const QRect wordsInk = inkBox(words, r, background).translated(-r.topLeft());
        const QRect ownInk = inkBox(own, own.rect(), background);
        QVERIFY(!wordsInk.isNull() && !ownInk.isNull());
        QCOMPARE(ownInk, wordsInk);
        // The same letters on the same pixels, give or take the smoothing of a fraction of a pixel.
        const int inkPixels = wordsInk.width() * wordsInk.height();
        const int differing = inkDifference(words, r, own, background);
        QVERIFY2(differing * 20 <= inkPixels,
                 qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inkPixels)));
        // The words end inside the rectangle: the column after it is blank between the rows.
        const QRect after(r.right() + 1, r.top(), 1, r.height());
        QVERIFY(inkBox(words, after, background).isNull());
        // On the paragraph's line that the description names.
        QCOMPARE(r.top() - under->y(), line * (h.w->Label6->y() - h.w->Label5->y()));
        // In front of the paragraph, and it covers the words it repeats.
        QVERIFY(parent->children().indexOf(overlay) > parent->children().indexOf(under));
    }

    // The e-mail address, the site and the ICQ number follow the ends of Label5's three lines.
    void linksFollowTheirLines_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("line");
        QTest::newRow("Label9 after the first line") << "Label9" << 0;
        QTest::newRow("Label10 after the second line") << "Label10" << 1;
        QTest::newRow("Label4 after the third line") << "Label4" << 2;
    }
    void linksFollowTheirLines() {
        QFETCH(QString, link);
        QFETCH(int, line);
        ShownHelp h;
        auto* label = h.control<platform::Label>(qPrintable(link));
        QFrame* frame = h.w->Frame1;
        const QRect r = label->geometry();
        const int pitch = h.w->Label6->y() - h.w->Label5->y(); // Label6's place is checked on the ink
        QCOMPARE(r.top(), h.w->Label5->y() + line * pitch);
        QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= r.width());
        QVERIFY2(frame->contentsRect().contains(r), qPrintable(link));

        label->hide();
        const QImage lines = shot(*frame);
        label->show();
        const QRgb background = frame->palette().color(QPalette::Window).rgb();
        // Nothing of the paragraph in front of it covers it.
        QVERIFY(inkBox(lines, r, background).isNull());
        // One blank after the line's last word.
        const QRect before(h.w->Label5->x(), r.top(), r.left() - h.w->Label5->x(), r.height());
        const QRect lineInk = inkBox(lines, before, background);
        const int gap = r.left() - lineInk.right() - 1;
        const qreal blank = QFontMetricsF(label->font()).horizontalAdvance(QLatin1Char(' '));
        QVERIFY2(gap >= 1 && gap <= 2 * blank + 1, qPrintable(QString::number(gap)));
    }

    void blinksFromBlueEvery200ms() {
        ShownHelp h;
        std::vector<std::uint32_t> colours;
        for (int i = 0; i < 5; ++i) {
            colours.push_back(h.w->Label6->foreColor());
            h.vp.advance(199);
            QCOMPARE(h.w->Label6->foreColor(), colours.back());
            h.vp.advance(1);
        }
        const std::uint32_t b = linklook::blue, k = AboutWindow::black;
        QCOMPARE(colours, (std::vector<std::uint32_t>{b, k, b, k, b}));
        QCOMPARE(h.w->Label6->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        // The tick reads the colour back: anything but the exact blue turns blue.
        h.w->Label6->setForeColor(0x00FE0000);
        h.vp.advance(200);
        QCOMPARE(h.w->Label6->foreColor(), b);
    }

    void expansionUnfoldsTheCatalogue_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("blinkPhaseMs");
        QTest::newRow("once, blue") << 1 << 0;
        QTest::newRow("once, black") << 1 << 200;
        QTest::newRow("twice") << 2 << 0;
    }
    void expansionUnfoldsTheCatalogue() {
        QFETCH(int, clicks);
        QFETCH(int, blinkPhaseMs);
        ShownHelp h;
        const QPoint topLeft = h.w->pos();
        QScrollBar* scroll = h.w->Text1->verticalScrollBar();
        scroll->setValue(3);
        QCoreApplication::processEvents();
        const int scrolled = scroll->value();
        QVERIFY(scrolled > 0);
        h.vp.advance(blinkPhaseMs);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(h.w->Label6, Qt::LeftButton);
        QCOMPARE(h.vp.outerTwips, QRectF(topLeft.x() * 15.0, topLeft.y() * 15.0, 455 * 15.0, 5280));
        QCOMPARE(h.w->size(), QSize(455, 352));
        QCOMPARE(h.w->pos(), topLeft);
        QVERIFY(h.w->rect().contains(h.w->Text1->geometry()));
        QCoreApplication::processEvents();
        QCOMPARE(scroll->value(), scrolled);
        QVERIFY(!h.w->Label6->hasFocus());
        // Still blinking, with the same phase.
        const std::uint32_t before = h.w->Label6->foreColor();
        h.vp.advance(200);
        QVERIFY(h.w->Label6->foreColor() != before);
        QCOMPARE(h.vp.browsersCreated, 0);
    }

    // Grown where its bottom would pass the work area's, the window goes up just as far as it must,
    // never above the work area's top, and never down.
    void expansionStaysInTheWorkArea_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("area"); // left, top, right and bottom edges as a rectangle
        QTest::addColumn<int>("top");    // where the small window stands; -1: centred, as loaded
        QTest::addColumn<int>("grownTop");
        QTest::newRow("640x480, task bar at the bottom")
            << QRect(0, 0, 640, 480) << QRect(QPoint(0, 0), QPoint(640, 450)) << -1 << 450 - 352;
        QTest::newRow("640x480, task bar at the top")
            << QRect(0, 0, 640, 480) << QRect(QPoint(0, 30), QPoint(640, 480)) << -1 << 480 - 352;
        QTest::newRow("work area lower than the grown window")
            << QRect(0, 0, 640, 400) << QRect(QPoint(0, 40), QPoint(640, 370)) << -1 << 40;
        QTest::newRow("1024x768: room below, the top stays")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(0, 0), QPoint(1024, 738)) << -1 << (768 - 175) / 2;
        QTest::newRow("dragged down near the task bar")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(0, 0), QPoint(1024, 738)) << 500 << 738 - 352;
        QTest::newRow("bottom just reaching the task bar")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(0, 0), QPoint(1024, 738)) << 738 - 352 << 738 - 352;
        QTest::newRow("dragged above the work area, room below")
            << QRect(0, 0, 640, 480) << QRect(QPoint(0, 30), QPoint(640, 480)) << 10 << 10;
    }
    void expansionStaysInTheWorkArea() {
        QFETCH(QRect, screen);
        QFETCH(QRect, area);
        QFETCH(int, top);
        QFETCH(int, grownTop);
        VirtualPlatform vp;
        vp.screen = screen;
        vp.area = {area.left(), area.top(), area.right(), area.bottom()};
        about object{vp};
        object.Show();
        AboutWindow* w = object.window();
        if (top >= 0)
            w->move(w->x(), top);
        const QPoint before = w->pos();
        QTest::mouseClick(w->Label6, Qt::LeftButton);
        QCOMPARE(w->size(), QSize(455, 352));
        QCOMPARE(w->pos(), QPoint(before.x(), grownTop));
        QCOMPARE(vp.outerTwips, QRectF(before.x() * 15.0, grownTop * 15.0, 455 * 15.0, 5280));
        // A second click changes nothing.
        QTest::mouseClick(w->Label6, Qt::LeftButton);
        QCOMPARE(QRect(w->pos(), w->size()), QRect(before.x(), grownTop, 455, 352));
    }

    void helpWhileOpenKeepsHeightAndPhase() {
        ShownHelp h;
        QTest::mouseClick(h.w->Label6, Qt::LeftButton);
        h.vp.advance(300); // black since 200 ms, blue again at 400
        QPointer<AboutWindow> first = h.w;
        h.w->move(10, 20); // dragged by the user
        h.object.Show();
        QCOMPARE(h.object.window(), first.data());
        QCOMPARE(first->height(), 352);
        QCOMPARE(first->pos(), QPoint(10, 20));
        QCOMPARE(first->Label6->foreColor(), AboutWindow::black);
        // It may lie behind the game window: Help brings it in front, with the focus.
        QCOMPARE(h.vp.broughtToFront, (std::vector<const QWidget*>{first.data(), first.data()}));
        h.vp.advance(100);
        QCOMPARE(first->Label6->foreColor(), linklook::blue);
    }

    void closeBoxUnloadsAndHelpLoadsAfresh() {
        ShownHelp h;
        QTest::mouseClick(h.w->Label10, Qt::LeftButton);
        QTest::mouseClick(h.w->Label6, Qt::LeftButton);
        h.vp.advance(200);
        QPointer<AboutWindow> first = h.w;
        first->move(0, 0);
        QVERIFY(first->close());
        deliverClose();
        QVERIFY(first.isNull());
        QVERIFY(!h.object.loaded());
        h.vp.advance(1000); // no timer of the help window is left to tick
        QVERIFY(h.object.Browser);

        h.object.Show();
        AboutWindow* second = h.object.window();
        QVERIFY(second && second->isVisible());
        QCOMPARE(second->size(), QSize(455, 175));
        QCOMPARE(second->pos(), QPoint((1024 - 455) / 2, (768 - 175) / 2));
        QCOMPARE(second->Label6->foreColor(), linklook::blue);
        h.vp.advance(200);
        QCOMPARE(second->Label6->foreColor(), AboutWindow::black);
    }

    // Closed (by its close box, or by another program destroying it), the window goes only when the
    // event loop comes round; a Help press may come first on a busy machine.
    void helpBeforeTheClosedWindowIsGoneLoadsAfresh() {
        ShownHelp h;
        QPointer<AboutWindow> first = h.w;
        QVERIFY(first->close());
        QVERIFY(!h.object.loaded());
        h.object.Show();
        deliverClose();
        QVERIFY(first.isNull());
        QVERIFY(h.object.loaded());
        QVERIFY(h.object.window()->isVisible());
        QCOMPARE(h.object.window()->size(), QSize(455, 175));
    }

    void closingTheGameWindowClosesTheHelpWindow() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        QVERIFY(form.helpWindow() && form.helpWindow()->loaded());
        QPointer<AboutWindow> help = form.helpWindow()->window();
        QVERIFY(help->isVisible());
        QVERIFY(form.close());
        deliverClose();
        QVERIFY(help.isNull());
        QVERIFY(!form.helpWindow()->loaded());
    }

    // A window owned by the game window, or transient for it, would be kept above it by the window
    // manager and hide Start and the faces: the help window is one of its own at every load, so that
    // a click on the game window puts that one in front.
    void helpWindowHasNoOwnerAtEveryLoad() {
        platform::QtPlatform qt(program::name);
        TestingForm1 form(qt);
        form.show();
        for (int load = 0; load < 2; ++load) {
            QTest::mouseClick(form.Command2, Qt::LeftButton);
            QPointer<AboutWindow> help = form.helpWindow()->window();
            QVERIFY(help && help->isVisible());
            QVERIFY(help->windowHandle());
            QCOMPARE(help->windowHandle()->transientParent(), nullptr);
            QCOMPARE(help->windowHandle()->type(), Qt::Window);
            QVERIFY(!help->parentWidget());
            QVERIFY(help->close());
            deliverClose();
            QVERIFY(help.isNull());
        }
    }

    void gameWindowClosedWithoutHelpShowsNone() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        QVERIFY(form.close());
        QVERIFY(!form.helpWindow() || !form.helpWindow()->loaded());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<AboutWindow*>(w) || !w->isVisible());
    }

    void pictureTakesNoClick() {
        ShownHelp h;
        QTest::mouseClick(h.w->Picture2, Qt::LeftButton);
        QCOMPARE(h.w->height(), 175);
        QCOMPARE(h.vp.browsersCreated, 0);
        QVERIFY(h.vp.boxes.empty());
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
