/*
 * Installs a process-wide Qt message handler that swallows a few known texts and hands the rest to
 * the handler found in place.
 */
#include "EngineNoise.h"

#include <QLoggingCategory>
#include <QString>

namespace kivo::engine {

namespace {

// The handler is a plain function with no object to hold state, so the handler it forwards to is
// kept here.
QtMessageHandler previousHandler = nullptr;

bool isKnownNoise(QtMsgType type, const QString &message)
{
    if (type == QtWarningMsg)
        return message.endsWith(QLatin1String(
            " is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type."));
    if (type == QtInfoMsg)
        return message == QLatin1String("Sandboxing disabled by user.");
    return false;
}

void dropKnownNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isKnownNoise(type, message))
        return;
    // Null until the constructor's assignment has run: the new handler is live before the old one
    // is returned.
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

EngineNoiseFilter::EngineNoiseFilter()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    previousHandler = qInstallMessageHandler(dropKnownNoise);
}

EngineNoiseFilter::~EngineNoiseFilter()
{
    // Uninstalled before the pointer is cleared, so a message arriving in between is still
    // forwarded.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace kivo::engine
