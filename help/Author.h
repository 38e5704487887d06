#pragma once

#include <QString>

// The author's particulars, in one place: the help window's title and tooltips, and the web links'
// addresses, are made of these. The values are fictional and the hosts lie under example.org, a
// domain reserved for examples, so no click can reach a real person.
namespace author {

inline const QString siteHost = QStringLiteral("www.example.org");

inline QString siteAddress() { return QStringLiteral("http://") + siteHost; }

} // namespace author
