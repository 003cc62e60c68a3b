#include "ViewerPage.h"

#include "LocalOnlyInterceptor.h"
#include "ViewerScheme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QUrlQuery>

namespace kivo::engine {

bool ViewerPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isViewerUrl(url, formHost) || isViewerUrl(url, linkHost)) {
        deliverReport(url);
        return false;
    }
    if (type == NavigationTypeLinkClicked) {
        QMetaObject::invokeMethod(this, [this, url] { emit linkActivated(toFileUrl(url)); },
                                  Qt::QueuedConnection);
        return false;
    }
    return acceptsFrameLoad(url, type, isMainFrame);
}

bool ViewerPage::acceptsFrameLoad(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame) {
        // Only our own load; a refresh or redirect written in the page is refused.
        const bool accepted = m_ownLoadExpected && type == NavigationTypeTyped;
        if (accepted)
            m_ownLoadExpected = false;
        return accepted;
    }
    // Frames of the document show local files; they never submit or go back.
    return LocalOnlyInterceptor::isLocal(url)
        && (type == NavigationTypeOther || type == NavigationTypeTyped);
}

void ViewerPage::deliverReport(const QUrl &url)
{
    const QString data = QUrlQuery(url).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
    const QJsonObject report = QJsonDocument::fromJson(data.toUtf8()).object();
    if (isViewerUrl(url, linkHost)) {
        const QUrl target = toFileUrl(QUrl(report.value(QLatin1String("href")).toString()));
        QMetaObject::invokeMethod(this, [this, target] { emit linkActivated(target); },
                                  Qt::QueuedConnection);
        return;
    }
    const QString action = report.value(QLatin1String("action")).toString();
    const QString method = report.value(QLatin1String("method")).toString();
    QStringList fields;
    for (const QJsonValue &field : report.value(QLatin1String("fields")).toArray())
        fields.append(field.toString());
    QMetaObject::invokeMethod(
        this, [this, action, method, fields] { emit formSubmitted(action, method, fields); },
        Qt::QueuedConnection);
}

} // namespace kivo::engine
