/*
 * Sorts navigations into reports from the page's script, link clicks, own loads and frame loads.
 * The first two are answered with false and live on as queued signals; the others are decided by
 * acceptsFrameLoad. expectOwnLoad must run just before a load is started: it opens the main frame
 * for one navigation and changes the key that isOwnReport compares.
 */
#include "ViewerPage.h"

#include "LocalOnlyInterceptor.h"
#include "ViewerScheme.h"
#include "ViewerScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace kivo::engine {

namespace {

const QString reportingScriptName = QStringLiteral("kivo-reporting");

// Four 32-bit words from the system's generator make 16 bytes, written as 32 hex digits, which
// need no escaping in a script or a URL.
QString newReportKey()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

ViewerPage::ViewerPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    installReportingScript();
}

void ViewerPage::expectOwnLoad()
{
    m_ownLoadExpected = true;
    installReportingScript();
}

// A new key for every load: a report of the document shown before is refused too.
void ViewerPage::installReportingScript()
{
    m_reportKey = newReportKey();
    QWebEngineScriptCollection &collection = scripts();
    // Inserting does not replace a script of the same name: without this removal the one with the
    // previous key would run beside the new one.
    for (const QWebEngineScript &old : collection.find(reportingScriptName))
        collection.remove(old);
    QWebEngineScript script;
    script.setName(reportingScriptName);
    script.setSourceCode(reportingScript(m_reportKey));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    collection.insert(script);
}

bool ViewerPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Tested first, since a report arrives as an attempt to navigate; it is refused with or
    // without the right key, so the document stays in place.
    if (isViewerUrl(url, formHost) || isViewerUrl(url, linkHost)) {
        if (isOwnReport(url))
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
        // Used up by one load: the next typed navigation is refused until expectOwnLoad is called
        // again.
        if (accepted)
            m_ownLoadExpected = false;
        return accepted;
    }
    // Frames of the document show local files; they never submit or go back.
    return LocalOnlyInterceptor::isLocal(url)
        && (type == NavigationTypeOther || type == NavigationTypeTyped);
}

bool ViewerPage::isOwnReport(const QUrl &url) const
{
    // A URL with no key item gives an empty string, which never equals the 32 digits.
    return QUrlQuery(url).queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded) == m_reportKey;
}

void ViewerPage::deliverReport(const QUrl &url)
{
    const QString data = QUrlQuery(url).queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded);
    // Text that is not a JSON object gives an empty object, and the values read from it are then
    // empty.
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
