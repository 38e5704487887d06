#include "game/Form1.h"

#include "game/Logging.h"
#include "game/Result.h"
#include "help/Author.h"
#include "help/LinkLook.h"
#include "help/OpenLink.h"
#include "help/about.h"
#include "platform/Conversions.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/FlatButton.h"
#include "platform/controls/PixelArt.h"
#include "platform/controls/SharedToolTip.h"

#include <QCloseEvent>
#include <QPalette>
#include <QPixmap>

using platform::addInt16;

namespace {

// The layout's inner area, in twips.
constexpr int designWidth = 9375;
constexpr int designHeight = 6360;
// The face pictures' place until the first placing tick moves them.
constexpr float faceDesignLeft = 4320;
constexpr float faceDesignTop = 3525;
// Taken off the work area's width and height before a face's place is drawn.
constexpr int placeMargin = 2000;
constexpr std::int16_t turnsPerGame = 30;

} // namespace

Form1::Form1(const platform::Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform), twips_(platform.screen.twips()) {
    // A fixed single border: title bar, system menu and close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(title);
    setWindowIcon(platform::pixelart::icon(QPixmap(QStringLiteral(":/assets/icon.xpm"))));
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(green);
    setAutoFillBackground(true);
    resize(twips_.x(designWidth), twips_.y(designHeight));

    // Created back to front: among siblings the later one lies in front. The buttons come last, so
    // they lie above the label and the pictures, as separate windows would.
    static const char* const pictures[3] = {":/assets/grin0.xpm", ":/assets/grin1.xpm", ":/assets/angry.xpm"};
    // The face's tooltip, not each picture's: the grin frames take turns under a resting pointer.
    auto* faceTip = new platform::SharedToolTip(this);
    for (std::int16_t i = 0; i < 3; ++i) {
        const QPixmap picture{QLatin1String(pictures[i])};
        if (picture.isNull())
            qCWarning(lcGame) << "cannot read" << pictures[i] << "- that face does not show";
        auto* image = new platform::Image(platform_.run, twips_, i, picture, this);
        image->setLeft(faceDesignLeft);
        image->setTop(faceDesignTop);
        image->setToolTip(QStringLiteral(" Ой - ой - ой "));
        faceTip->add(image);
        image->hide();
        image->setMouseDownHandler(
            [this](std::int16_t index, std::int16_t button) { Image1_MouseDown(index, button); });
        Image1[std::size_t(i)] = image;
    }

    Label6 = new platform::Label(platform_.run, this);
    Label6->setGeometry(twips_.rect(90, 60, 1485, 225));
    Label6->setText(author::siteHost);
    Label6->setWordWrap(false);
    Label6->setForeColor(linklook::blue);
    Label6->setCursor(linklook::hand(platform_.screen, *this));
    Label6->setToolTip(QStringLiteral(
        "  Документация для школ, бесплатные компьютерные программы для школ и не только ... "));
    Label6->setClickHandler([this] { Label6_Click(); });

    // Drawn by itself, flat in its light yellow: a style would shade it.
    Command1 = new platform::FlatButton(QStringLiteral("Старт"), this);
    Command1->setGeometry(twips_.rect(6195, 3840, 2940, 1335));
    QFont startFont(QStringLiteral("Arial"), 36, QFont::Bold);
    startFont.setStyleHint(QFont::SansSerif);
    Command1->setFont(startFont);
    QPalette yellow = Command1->palette();
    yellow.setColor(QPalette::Button, QColor(255, 255, 192));
    Command1->setPalette(yellow);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this,
            [this] { platform_.run.dispatch([this] { Command1_Click(); }); });

    Command2 = new platform::CommandButton(QStringLiteral("Помощь"), this);
    Command2->setGeometry(twips_.rect(105, 75, 1470, 360));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this,
            [this] { platform_.run.dispatch([this] { Command2_Click(); }); });

    setTabOrder(Command1, Command2);
    Command1->setFocus();

    Timer3 = platform_.clock.createTimer();
    Timer3->setInterval(animationInterval);
    Timer3->setHandler([this] { Timer3_Timer(); });
    Timer2 = platform_.clock.createTimer();
    Timer2->setInterval(cleanUpInterval);
    Timer2->setHandler([this] { Timer2_Timer(); });
    Timer1 = platform_.clock.createTimer();
    Timer1->setInterval(turnInterval);
    Timer1->setHandler([this] { Timer1_Timer(); });

    platform_.desktop.fixWindowInPlace(*this);
    platform_.run.dispatch([this] { Load(); });
}

Form1::~Form1() = default;

void Form1::Load() {
    TurnCount = 0;
    HitCount = 0;
    FrameIndex = 0;

    const platform::WorkArea area = platform_.screen.workArea();
    const float fx = platform_.screen.twipsPerPixelX();
    const float fy = platform_.screen.twipsPerPixelY();
    // The window is the work area wherever the task bar stands: sized by the far edges alone, it
    // would reach past the screen by a left or top task bar's thickness, its close box with it.
    const double width = (double(area.right) - double(area.left)) * fx;
    const double height = (double(area.bottom) - double(area.top)) * fy;
    platform_.desktop.moveWindow(*this, float(double(area.left) * fx), double(area.top) * fy, width, height);

    AreaWidth = platform::roundToInt32(width);
    AreaHeight = platform::roundToInt32(height);
}

void Form1::Command1_Click() {
    Timer1->setEnabled(true);
    Timer3->setEnabled(true);
    Command1->hide();
    Command2->hide();
    // The help window may lie over part of the field; play begins with the game window in front.
    platform_.desktop.bringToFront(*this);
    // With no other control to take it, Qt leaves the keyboard focus on the hidden Help button,
    // where a press of Space would still show the help window.
    setFocus();
}

void Form1::Command2_Click() {
    helpWindowObject().Show();
}

void Form1::Timer1_Timer() {
    platform_.random.randomize(platform_.clock.timer());
    TurnCount = addInt16(TurnCount, 1);
    if (TurnCount > turnsPerGame) {
        EndOfGame();
        return;
    }
    FaceX = platform::floorToInt32(double(platform_.random.rnd()) *
                                   double(std::int64_t(AreaWidth) - placeMargin));
    FaceY = platform::floorToInt32(double(platform_.random.rnd()) *
                                   double(std::int64_t(AreaHeight) - placeMargin));
    for (LoopIndex = 0; LoopIndex <= 2; LoopIndex = addInt16(LoopIndex, 1)) {
        platform::Image* image = Image1[std::size_t(LoopIndex)];
        image->hide();
        image->setLeft(float(FaceX));
        image->setTop(float(FaceY));
    }
    Timer3->setEnabled(true);
}

void Form1::Timer3_Timer() {
    Image1[std::size_t(FrameIndex)]->hide();
    FrameIndex = addInt16(FrameIndex, 1);
    if (FrameIndex == 2)
        FrameIndex = 0;
    Image1[std::size_t(FrameIndex)]->show();
}

void Form1::Image1_MouseDown(std::int16_t index, std::int16_t button) {
    if (button == platform::Image::rightButton ||
        button == (platform::Image::leftButton | platform::Image::rightButton)) {
        Timer1->setEnabled(false);
        // However the box is closed, the turn clock goes on: a stopped clock would freeze the game.
        platform_.boxes.msgBox(warningPrompt, platform::BoxStyle::OkOnly, warningTitle);
        Timer1->setEnabled(true);
        return;
    }
    if (button != platform::Image::leftButton)
        return;
    if (index >= 0 && index <= 1) {
        HitCount = addInt16(HitCount, 1);
        for (LoopIndex = 0; LoopIndex <= 1; LoopIndex = addInt16(LoopIndex, 1))
            Image1[std::size_t(LoopIndex)]->hide();
        Image1[2]->show();
        Timer3->setEnabled(false);
    }
    Timer2->setEnabled(true);
}

void Form1::Timer2_Timer() {
    for (LoopIndex = 0; LoopIndex <= 1; LoopIndex = addInt16(LoopIndex, 1))
        Image1[std::size_t(LoopIndex)]->hide();
    Timer2->setEnabled(false);
}

void Form1::EndOfGame() {
    for (LoopIndex = 0; LoopIndex <= 2; LoopIndex = addInt16(LoopIndex, 1))
        Image1[std::size_t(LoopIndex)]->hide();
    Timer1->setEnabled(false);
    GradeText = result::gradeText(HitCount);
    Timer3->setEnabled(false);
    ResultMessage = result::resultMessage(HitCount, GradeText);
    if (platform_.boxes.msgBox(ResultMessage, platform::BoxStyle::YesNo, result::boxTitle) ==
        platform::BoxAnswer::Yes) {
        TurnCount = 0;
        HitCount = 0;
        Timer1->setEnabled(true);
        return;
    }
    platform_.run.end(0);
}

void Form1::Label6_Click() {
    OpenLink(platform_.boxes, platform_.browsers, Browser, author::siteAddress());
}

void Form1::Form_Unload() {
    if (help_)
        help_->Unload();
}

void Form1::closeEvent(QCloseEvent* event) {
    platform_.run.dispatch([this] { Form_Unload(); });
    event->accept();
}

about& Form1::helpWindowObject() {
    if (!help_)
        help_ = std::make_unique<about>(platform_);
    return *help_;
}
