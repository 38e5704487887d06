#include "help/AboutWindow.h"

#include "help/Author.h"
#include "help/LinkLook.h"
#include "help/LinkPlaces.h"
#include "help/Logging.h"
#include "help/OpenLink.h"
#include "help/about.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

// The layout's inner area, in twips.
constexpr double designWidth = 6825;
constexpr double designHeight = 2625;

// The catalogue's lines, without the file's closing line feed, which would add an empty line.
QString catalogue() {
    QFile file(QStringLiteral(":/assets/catalogue.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcHelp) << "cannot read the catalogue:" << file.errorString() << "- its box stays empty";
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString icqTip(const QString& lead) {
    return lead + author::fullNameGenitive + QStringLiteral(" в свой список ICQ контактов ");
}

} // namespace

AboutWindow::AboutWindow(const platform::Platform& platform, about& object)
    : platform_(platform), object_(object), twips_(platform.screen.twips()) {
    // A fixed dialog frame with only a close box. An ordinary window, not a tool window: Qt makes a
    // tool window transient for the whole program, and window managers then keep it above the game
    // window, where it would hide Start and the faces.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(author::fullName);
    setWindowIcon(object.icon());
    setFixedSize(twips_.x(designWidth), twips_.y(designHeight));

    const QCursor hand16 = linklook::smallHand(platform_.screen, *this);
    const QCursor hand = linklook::hand(platform_.screen, *this);

    // Made back to front: among siblings the later one lies in front.
    Label1 = makeLabel(
        this, 2040, 150, 4605, 825,
        QStringLiteral("Данная программа написана специально для начальной школы. Исходная программа "
                       ", написанная для старшеклассников, оказалась слишком трудна в освоении "
                       "малышами."));
    Label2 = makeLabel(this, 2085, 1080, 4485, 465,
                       QStringLiteral("Программа проста в управлении. Необходимо щёлкать левой кнопкой на "
                                      "появляющуюся мордочку."));
    Label3 =
        makeLink(this, QStringLiteral("Исходная программа"), hand, QStringLiteral(" Перейти к просмотру "));
    Label3->setClickHandler([this] { Label3_Click(); });

    Picture2 = new platform::Picture(this);
    Picture2->setGeometry(twips_.rect(120, 90, 1815, 2400));
    Picture2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture2->setLineWidth(2);
    Picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap portrait(QStringLiteral(":/assets/portrait.jpg"));
    if (portrait.isNull())
        qCWarning(lcHelp) << "cannot read the portrait (Qt's JPEG plugin?); its box stays empty";
    Picture2->setPixmap(portrait);
    Picture2->setCursor(hand);
    Picture2->setToolTip(icqTip(QStringLiteral("  Добавить ")));

    Frame1 = new QFrame(this);
    Frame1->setGeometry(twips_.rect(2025, 1560, 4680, 900));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label4 = makeLink(Frame1, author::icqNumber, hand16, icqTip(QStringLiteral(" Добавить ")));
    Label4->setClickHandler([this] { Label4_Click(); });
    Label10 = makeLink(
        Frame1, author::siteHost, hand16,
        QStringLiteral(" Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров "));
    Label10->setClickHandler([this] { Label10_Click(); });
    Label9 = makeLink(Frame1, author::email, hand16, QStringLiteral(" Только без мата !!! "));
    Label9->setClickHandler([this] { Label9_Click(); });
    Label5 =
        makeLabel(Frame1, 90, 195, 3495, 600,
                  QStringLiteral("Отзывы и свои предложения присылайте на\r\nДругие мои программы Вы найдёте "
                                 "на\r\nРежим On-Line тоже приветствуется на ICQ"));
    Label5->setTransparent(true);
    // Opaque, unlike the words beneath it: smoothed letters drawn twice over each other would look
    // bold, with black fringes around the blue ones.
    Label6 = makeLink(Frame1, QStringLiteral("Другие мои программы"), hand16,
                      QStringLiteral(" Показать список программ "));
    Label6->setClickHandler([this] { Label6_Click(); });

    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(twips_.rect(150, 2655, 6555, 2115));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setPlainText(catalogue());

    // The link labels sit on the words they repeat, wherever this font puts those words.
    linkplaces::placeOnWords(*Label3, *Label1, int(Label1->text().indexOf(Label3->text())));
    linkplaces::placeAfterLine(*Label9, *Label5, 0);
    linkplaces::placeOnWords(*Label6, *Label5, int(Label5->text().indexOf(Label6->text())));
    linkplaces::placeAfterLine(*Label10, *Label5, 1);
    linkplaces::placeAfterLine(*Label4, *Label5, 2);

    const std::pair<QWidget*, const char*> names[] = {
        {Text1, "Text1"},   {Frame1, "Frame1"},   {Label6, "Label6"}, {Label5, "Label5"},
        {Label9, "Label9"}, {Label10, "Label10"}, {Label4, "Label4"}, {Picture2, "Picture2"},
        {Label3, "Label3"}, {Label2, "Label2"},   {Label1, "Label1"}};
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));

    Timer1 = platform_.clock.createTimer();
    Timer1->setInterval(blinkInterval);
    Timer1->setHandler([this] { Timer1_Timer(); });
    Timer1->setEnabled(true);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        object_.closed(*this);
}

platform::Label* AboutWindow::makeLabel(QWidget* parent, double left, double top, double width, double height,
                                        const QString& text) {
    auto* label = new platform::Label(platform_.run, parent);
    label->setGeometry(twips_.rect(left, top, width, height));
    label->setWordWrap(true);
    label->setText(text);
    label->setTransparent(false);
    return label;
}

platform::Label* AboutWindow::makeLink(QWidget* parent, const QString& text, const QCursor& cursor,
                                       const QString& tip) {
    auto* label = new platform::Label(platform_.run, parent);
    label->setText(text);
    label->setTransparent(false);
    label->setForeColor(linklook::blue);
    label->setCursor(cursor);
    label->setToolTip(tip);
    return label;
}

void AboutWindow::Timer1_Timer() {
    Label6->setForeColor(Label6->foreColor() == linklook::blue ? black : linklook::blue);
}

void AboutWindow::Label6_Click() {
    // It grows downward. Where that would take its bottom past the work area's (a small screen),
    // it goes up just as far as it must, never above the work area's top, so that the catalogue's
    // bottom and its scroll arrow stay in reach.
    const QRectF outer = platform_.desktop.windowOuter(*this);
    const platform::WorkArea area = platform_.screen.workArea();
    const double areaTop = area.top * double(twips_.perPixelY);
    const double areaBottom = area.bottom * double(twips_.perPixelY);
    const double top = std::min(outer.top(), std::max(areaTop, areaBottom - expandedHeight));
    if (top < outer.top())
        platform_.desktop.moveWindow(*this, float(outer.left()), top, outer.width(), expandedHeight);
    else
        platform_.desktop.setWindowHeight(*this, expandedHeight);
}

void AboutWindow::Label3_Click() {
    OpenLink(platform_.boxes, platform_.browsers, object_.Browser, author::fullProgramAddress());
}

void AboutWindow::Label4_Click() {
    OpenLink(platform_.boxes, platform_.browsers, object_.Browser, author::icqAddress());
}

void AboutWindow::Label9_Click() {
    OpenLink(platform_.boxes, platform_.browsers, object_.Browser, author::mailAddress());
}

void AboutWindow::Label10_Click() {
    OpenLink(platform_.boxes, platform_.browsers, object_.Browser, author::siteAddress());
}
