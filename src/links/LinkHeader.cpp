#include "LinkHeader.h"

namespace kivo {

QString StripLinkHeader(const QString &address)
{
    const qsizetype colon = address.indexOf(u':');
    if (colon < 0)
        return address;
    // Only a "//" right behind the colon belongs to the header; one further
    // on ("mailto:a@b.c?see=http://x") is part of the address.
    const bool slashes = QStringView(address).mid(colon + 1, 2) == QLatin1String("//");
    return address.mid(colon + (slashes ? 3 : 1));
}

HeaderedAddress ApplyLinkHeader(const QString &address, int index)
{
    QString header;
    if (index >= 0 && index < NoLinkHeader) {
        header = LinkHeaderCaptions.at(index);
        header.remove(0, 1);  // the access-key "&"
    }
    return {header + StripLinkHeader(address), int(header.size())};
}

} // namespace kivo
