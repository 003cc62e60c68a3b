#pragma once

#include "HtmlViewer.h"

#include <QPoint>
#include <QString>
#include <QVariantList>

namespace kivo::test {

// The centre on the screen of the element `id` of the page `viewer` shows,
// for clicks sent by the X server; a null point while the page does not show
// it. Header only: the tests that use it link the viewer themselves.
inline QPoint elementCentreOnScreen(HtmlViewer &viewer, const QString &id)
{
    const QVariantList centre =
        viewer
            .evaluateScript(QStringLiteral(
                "(function () { var e = document.getElementById('%1'); if (!e) return null;"
                " var r = e.getBoundingClientRect(); if (r.width < 1) return null;"
                " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()")
                                .arg(id))
            .toList();
    if (centre.size() != 2)
        return {};
    QWidget *engine = &viewer;
    while (engine->focusProxy())
        engine = engine->focusProxy();
    return engine->mapToGlobal(QPoint(centre.at(0).toInt(), centre.at(1).toInt()));
}

} // namespace kivo::test
