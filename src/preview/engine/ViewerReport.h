#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kivo::engine {

// What our scripts in the page report: a link clicked that the engine would
// not ask about (a jump inside the document), a form submitted, or a
// double-click on an element that carries its source line.
struct ViewerReport {
    enum class Kind { Link, Form, Line };
    Kind kind = Kind::Link;
    QUrl target;              // Link: as a file: URL where it names a local file
    QString action, method;   // Form
    QStringList fields;       // Form: "name=value" lines
    int line = -1;            // Line: the source line, from 0
};

// The report carried by a kivo-viewer://link/, form/ or line/ URL.
ViewerReport readReport(const QUrl &url);

} // namespace kivo::engine
