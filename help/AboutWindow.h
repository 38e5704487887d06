#pragma once

#include "platform/Platform.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/controls/Label.h"
#include "platform/controls/Picture.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>
#include <memory>

class about;

// The help window while it is loaded: the picture, the two paragraphs, the framed contact lines with
// their link labels, the catalogue below the small window's bottom edge, and the blink of the words
// that unfold it. Closing it destroys it, with its controls and timer; the `about` object it belongs
// to, and that object's browser, stay.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow(const platform::Platform& platform, about& object);
    ~AboutWindow() override;

    // Event handlers, named after their control and event.
    void Timer1_Timer();
    void Label6_Click();
    void Label3_Click();
    void Label4_Click();
    void Label9_Click();
    void Label10_Click();

    // Controls, front to back; Label6 to Label4 lie in Frame1.
    std::unique_ptr<platform::Timer> Timer1; // the blink of Label6
    QPlainTextEdit* Text1;                   // the catalogue
    QFrame* Frame1;                          // the frame of the contact lines
    platform::Label* Label6;                 // the words that unfold the catalogue
    platform::Label* Label5;                 // the contact lines, behind their links
    platform::Label* Label9;                 // the e-mail link
    platform::Label* Label10;                // the link to the author's site
    platform::Label* Label4;                 // the ICQ link
    platform::Picture* Picture2;             // the author's portrait
    platform::Label* Label3;                 // the link to the original program
    platform::Label* Label2;                 // the second paragraph: how to play
    platform::Label* Label1;                 // the first paragraph: whom the program is for

    // The blink of Label6 goes between the links' blue and this.
    static constexpr std::uint32_t black = 0;
    static constexpr int blinkInterval = 200; // ms
    // The whole window's height once the catalogue is unfolded, in twips.
    static constexpr double expandedHeight = 5280;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Label* makeLabel(QWidget* parent, double left, double top, double width, double height,
                               const QString& text);
    platform::Label* makeLink(QWidget* parent, const QString& text, const QCursor& cursor,
                              const QString& tip);

    platform::Platform platform_;
    about& object_;
    platform::Twips twips_;
};
