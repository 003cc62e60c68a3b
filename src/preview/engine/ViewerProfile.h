#pragma once

#include <QObject>

class QWebEngineProfile;

namespace kivo::engine {

class LocalOnlyInterceptor;
class LocalSchemeHandler;

// The one WebEngine profile every viewer page uses: off the record, no
// request leaves the machine, our scheme served. Each page installs its own
// reporting script (ViewerPage).
class ViewerProfile : public QObject {
    Q_OBJECT
public:
    explicit ViewerProfile(QObject *parent);

    QWebEngineProfile *profile() const { return m_profile; }
    LocalSchemeHandler *schemeHandler() const { return m_schemeHandler; }
    LocalOnlyInterceptor *interceptor() const { return m_interceptor; }

private:
    QWebEngineProfile *m_profile;
    LocalSchemeHandler *m_schemeHandler;
    LocalOnlyInterceptor *m_interceptor;
};

} // namespace kivo::engine
