#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// The protocol headers the link dialog offers, as its "Header" group shows
// them; the last, "n&one", puts no header in front of the address.
inline const QStringList LinkHeaderCaptions = {
    QStringLiteral("&http://"), QStringLiteral("&ftp://"), QStringLiteral("&telnet://"),
    QStringLiteral("&mailto:"), QStringLiteral("&news:"),  QStringLiteral("n&one"),
};
inline constexpr int NoLinkHeader = 5;

// An address with a header put in front, and how long that header is.
struct HeaderedAddress {
    QString text;
    int headerLength = 0;
};

// The address without its header: everything up to and including the first
// ":", and a "//" right behind that ":". An address without ":" has none.
QString StripLinkHeader(const QString &address);

// The address with its header replaced by the header of item `index`
// (0 to NoLinkHeader; another index counts as NoLinkHeader).
HeaderedAddress ApplyLinkHeader(const QString &address, int index);

} // namespace kivo
