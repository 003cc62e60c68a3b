/*
 * Turns a report URL made by the page's scripts into a typed report: the host part picks the kind
 * and the `data` query item carries the details as JSON.
 */
#include "ViewerReport.h"

#include "ViewerScheme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace kivo::engine {

ViewerReport readReport(const QUrl &url)
{
    const QString data = QUrlQuery(url).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
    // Data that does not parse gives an empty object, so the values below become empty strings or
    // -1.
    const QJsonObject json = QJsonDocument::fromJson(data.toUtf8()).object();
    ViewerReport report;
    if (isViewerUrl(url, linkHost)) {
        report.kind = ViewerReport::Kind::Link;
        report.target = toFileUrl(QUrl(json.value(QLatin1String("href")).toString()));
        return report;
    }
    if (isViewerUrl(url, lineHost)) {
        report.kind = ViewerReport::Kind::Line;
        report.line = json.value(QLatin1String("line")).toInt(-1);
        return report;
    }
    // Any host other than link or line is read as a form.
    report.kind = ViewerReport::Kind::Form;
    report.action = json.value(QLatin1String("action")).toString();
    report.method = json.value(QLatin1String("method")).toString();
    for (const QJsonValue &field : json.value(QLatin1String("fields")).toArray())
        report.fields.append(field.toString());
    return report;
}

} // namespace kivo::engine
