#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kivo::engine {

// What our scripts in the page report: a link clicked that the engine would
// not ask about (a jump inside the document), or a form submitted.
struct ViewerReport {
    enum class Kind { Link, Form };
    Kind kind = Kind::Link;
    QUrl target;              // Link: as a file: URL where it names a local file
    QString action, method;   // Form
    QStringList fields;       // Form: "name=value" lines
};

// The report carried by a kivo-viewer://link/ or kivo-viewer://form/ URL.
ViewerReport readReport(const QUrl &url);

} // namespace kivo::engine
