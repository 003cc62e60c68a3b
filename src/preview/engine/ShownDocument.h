#pragma once

#include <QString>
#include <QUrl>

namespace kivo::engine {

// What a view was last asked to show: a text with its base URL, or a URL.
struct ShownDocument {
    bool isText = false;
    QString html;
    QUrl url;   // the base URL of a text; else the URL shown
};

} // namespace kivo::engine
