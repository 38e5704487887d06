/*
 * Turns monkey events into short text tokens and back. text() writes a token chosen by the event's
 * kind and scriptText() joins tokens with single spaces; parseScript() splits at spaces and hands
 * each piece to parse(). Both directions share the two letter tables below, and the numbers in key
 * and area tokens are positions in keys() and areas(). Letters and list order are therefore part
 * of the script format: changing them changes what a saved script means.
 */
#include "MonkeyEvent.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace {

// These letters must agree with the class [LRMBF] in parse(). It dereferences what buttonOf()
// returns without testing it, so a letter the patterns accept must have an entry here.
constexpr std::array<std::pair<Qt::MouseButton, char>, 5> buttonLetters{{{Qt::LeftButton, 'L'},
                                                                         {Qt::RightButton, 'R'},
                                                                         {Qt::MiddleButton, 'M'},
                                                                         {Qt::BackButton, 'B'},
                                                                         {Qt::ForwardButton, 'F'}}};
// The order here is the order of the letters in a token: Alt, Shift and Control together are
// written "sca". The class [scamk] in parse() must hold the same letters.
constexpr std::array<std::pair<Qt::KeyboardModifier, char>, 5> modifierLetters{{{Qt::ShiftModifier, 's'},
                                                                                {Qt::ControlModifier, 'c'},
                                                                                {Qt::AltModifier, 'a'},
                                                                                {Qt::MetaModifier, 'm'},
                                                                                {Qt::KeypadModifier, 'k'}}};

QString buttonText(Qt::MouseButton button) {
    for (auto [b, letter] : buttonLetters)
        if (b == button)
            return QString(QLatin1Char(letter));
    // Such a token can be printed but not read back, since the patterns in parse() refuse the
    // question mark.
    return QStringLiteral("?");
}

std::optional<Qt::MouseButton> buttonOf(QChar letter) {
    for (auto [b, l] : buttonLetters)
        if (letter == QLatin1Char(l))
            return b;
    return std::nullopt;
}

QString modifierText(Qt::KeyboardModifiers modifiers) {
    QString s;
    for (auto [m, letter] : modifierLetters)
        if (modifiers & m)
            s += QLatin1Char(letter);
    return s;
}

// An empty string is valid and means no modifiers; only an unknown letter gives nullopt. Order and
// repeats do not matter when reading, so "ss" equals "s".
std::optional<Qt::KeyboardModifiers> modifiersOf(const QString& letters) {
    Qt::KeyboardModifiers modifiers;
    for (QChar c : letters) {
        bool found = false;
        for (auto [m, letter] : modifierLetters)
            if (c == QLatin1Char(letter)) {
                modifiers |= m;
                found = true;
            }
        if (!found)
            return std::nullopt;
    }
    return modifiers;
}

} // namespace

const std::vector<Qt::Key>& MonkeyEvent::keys() {
    // Scripts store positions in this list, 0 to 11. A new key belongs at the end, or older
    // scripts would press different keys.
    static const std::vector<Qt::Key> list{Qt::Key_Space, Qt::Key_Return,  Qt::Key_Enter, Qt::Key_Escape,
                                           Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_A,     Qt::Key_F1,
                                           Qt::Key_F4,    Qt::Key_Menu,    Qt::Key_Up,    Qt::Key_Left};
    return list;
}

const std::vector<std::array<int, 4>>& MonkeyEvent::areas() {
    // Positions count here too. Entry 0 is also the area MonkeyGame uses when it replays a script
    // that does not begin with an area, because index defaults to 0.
    static const std::vector<std::array<int, 4>> list{
        {0, 0, 1024, 738}, {0, 30, 1024, 768}, {60, 0, 1024, 768}, {0, 0, 800, 570}, {0, 0, 1280, 994}};
    return list;
}

QString MonkeyEvent::text() const {
    switch (kind) {
    case Wait:
        return QStringLiteral("w%1").arg(ms);
    // A left press with Shift, held, at 5,-3 from the face's corner becomes "pLs+@f5,-3"; without
    // modifiers or holding it is "pL@f5,-3".
    case Press:
        return QStringLiteral("p%1%2%3@%4%5,%6")
            .arg(buttonText(button), modifierText(modifiers), held ? QStringLiteral("+") : QString(),
                 QString(QLatin1Char(place)))
            .arg(x)
            .arg(y);
    case Release:
        return QStringLiteral("r") + buttonText(button);
    // Alt+F4 is "k8a": F4 stands at position 8 in keys().
    case Key:
        return QStringLiteral("k%1%2").arg(index).arg(modifierText(modifiers));
    case Answer:
        return QStringLiteral("a%1,%2").arg(index).arg(ms);
    case Opener:
        // Other non-zero values are written as 1, since the pattern for this token accepts only 0
        // or 1.
        return QStringLiteral("o%1%2").arg(int(x != 0)).arg(int(y != 0));
    case CloseGame:
        return QStringLiteral("x");
    case CloseHelp:
        return QStringLiteral("c");
    case Area:
        return QStringLiteral("A%1").arg(index);
    }
    return QStringLiteral("?");
}

std::optional<MonkeyEvent> MonkeyEvent::parse(const QString& token) {
    // Each form starts with letters of its own, so at most one can match and the order of the
    // tests below does not matter. Being static, the patterns are built once and not for each
    // token.
    static const QRegularExpression pressForm(
        QStringLiteral("^p([LRMBF])([scamk]*)(\\+?)@([fgh])(-?\\d+),(-?\\d+)$"));
    static const QRegularExpression numberForm(QStringLiteral("^([wA])(\\d+)$"));
    static const QRegularExpression keyForm(QStringLiteral("^k(\\d+)([scamk]*)$"));
    // The way is a single digit, so one numbered 10 or more could be written but not read back.
    static const QRegularExpression answerForm(QStringLiteral("^a(\\d),(\\d+)$"));
    static const QRegularExpression openerForm(QStringLiteral("^o([01])([01])$"));
    static const QRegularExpression releaseForm(QStringLiteral("^r([LRMBF])$"));

    MonkeyEvent e;
    QRegularExpressionMatch m;
    if ((m = pressForm.match(token)).hasMatch()) {
        e.kind = Press;
        // The match has already limited the letters to those in the tables, which is why these two
        // results are used without a test.
        e.button = *buttonOf(m.captured(1).front());
        e.modifiers = *modifiersOf(m.captured(2));
        e.held = !m.captured(3).isEmpty();
        // The enumerators of Place are the letters themselves, so the captured character converts
        // directly.
        e.place = Place(m.captured(4).front().toLatin1());
        e.x = m.captured(5).toInt();
        e.y = m.captured(6).toInt();
    } else if ((m = numberForm.match(token)).hasMatch()) {
        e.kind = m.captured(1) == QLatin1String("w") ? Wait : Area;
        (e.kind == Wait ? e.ms : e.index) = m.captured(2).toInt();
        // MonkeyGame indexes areas() with this number unchecked, so the range is settled here:
        // with five areas "A4" is the last one accepted.
        if (e.kind == Area && e.index >= int(areas().size()))
            return std::nullopt;
    } else if ((m = keyForm.match(token)).hasMatch()) {
        e.kind = Key;
        e.index = m.captured(1).toInt();
        e.modifiers = *modifiersOf(m.captured(2));
        // The same holds for keys(): "k11" is accepted and "k12" refused.
        if (e.index >= int(keys().size()))
            return std::nullopt;
    } else if ((m = answerForm.match(token)).hasMatch()) {
        e.kind = Answer;
        e.index = m.captured(1).toInt();
        e.ms = m.captured(2).toInt();
    } else if ((m = openerForm.match(token)).hasMatch()) {
        e.kind = Opener;
        e.x = m.captured(1).toInt();
        e.y = m.captured(2).toInt();
    } else if ((m = releaseForm.match(token)).hasMatch()) {
        e.kind = Release;
        e.button = *buttonOf(m.captured(1).front());
    } else if (token == QLatin1String("x")) {
        e.kind = CloseGame;
    } else if (token == QLatin1String("c")) {
        e.kind = CloseHelp;
    } else {
        return std::nullopt;
    }
    return e;
}

QString MonkeyEvent::scriptText(const std::vector<MonkeyEvent>& script) {
    QStringList tokens;
    for (const MonkeyEvent& e : script)
        tokens << e.text();
    return tokens.join(QLatin1Char(' '));
}

std::optional<std::vector<MonkeyEvent>> MonkeyEvent::parseScript(const QString& text) {
    std::vector<MonkeyEvent> script;
    // Extra spaces are ignored, and an empty text gives an empty script, not a failure.
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::optional<MonkeyEvent> e = parse(token);
        // One bad token rejects the whole script, so a replay cannot start from half of one.
        if (!e)
            return std::nullopt;
        script.push_back(*e);
    }
    return script;
}
