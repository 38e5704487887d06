#pragma once

#include <QString>

// The author's particulars, in one place: the help window's title and tooltips, the link labels'
// texts and the five web links' addresses are made of these. The person is fictional and every host
// lies under a domain reserved for examples and tests (example.org, example.net, .test), so no click
// can reach a real person.
namespace author {

inline const QString fullName = QStringLiteral("Полянский Игорь Матвеевич");
inline const QString fullNameGenitive = QStringLiteral("Полянского Игоря Матвеевича");
// Short enough to follow its line in the help window's frame.
inline const QString email = QStringLiteral("pim@mail.test");
inline const QString siteHost = QStringLiteral("www.example.org");
// The page of the full program for older pupils, on the author's site.
inline const QString fullProgramPage = QStringLiteral("klikodrom.htm");
inline const QString icqHost = QStringLiteral("icq.example.net");
inline const QString icqNumber = QStringLiteral("314159265");

// The author's site, its root page: no path, no closing slash.
inline QString siteAddress() {
    return QStringLiteral("http://") + siteHost;
}

inline QString fullProgramAddress() {
    return QStringLiteral("http://") + siteHost + QLatin1Char('/') + fullProgramPage;
}

// The ICQ service's command that adds the author to the user's contact list; the keys in this order.
inline QString icqAddress() {
    return QStringLiteral("http://") + icqHost + QStringLiteral("/whitepages/cmd.php?uin=") + icqNumber +
           QStringLiteral("&action=add");
}

inline QString mailAddress() {
    return QStringLiteral("mailto:") + email;
}

} // namespace author
