#pragma once

#include <QColor>
#include <QString>
#include <QWebEngineScript>

namespace kivo::engine {

// Installed into every document and frame, in our own script world (the
// page's own scripts never run):
// - a submitted form is not sent; its action, method and fields go to a
//   kivo-viewer://form/ URL that the page intercepts;
// - a click on a link to a place in the same document is not carried out but
//   reported through a kivo-viewer://link/ URL, because the engine asks
//   nobody before such a jump.
// - a double-click on an element marked with its source line (an attribute
//   given to the copy of the text the viewer shows) reports that line
//   through a kivo-viewer://line/ URL.
// Markup can navigate to such URLs too (a refresh, a frame); every report
// carries `key`, which only this script knows, so that the page can tell
// its own reports from forged ones.
QString reportingScript(const QString &key);

// Brings the document up to `html` in place: the body's nodes are compared
// with those of `html` parsed apart (nothing of it runs or loads), and only
// those that differ are changed, so that the page keeps its place and does
// not flash. False, with nothing changed, when the doctype, the document's
// mode or the head differ, or either has no BODY.
QString updateScript(const QString &html);

// Replaces the children of BODY that lines [firstLine, endLine) of the text
// shown gave (found by the line marks of their start tags) with `fragment`
// parsed alone in BODY, and nothing else. False, with nothing changed,
// unless the element marked with `firstLine` is a child of BODY, the nodes
// from it up to the child marked with `endLine` are elements marked within
// those lines (their descendants too) and text, and such a child
// follows them.
QString updatePartScript(int firstLine, int endLine, const QString &fragment);

// Finds `text` after the selection (or from the top), without going round
// past the end; selects the match and scrolls to it; true when found.
QString findScript(const QString &text, bool matchCase);

// What the viewer shows where the document says nothing of its own.
struct DefaultStyle {
    QColor textColor = Qt::black;
    QString proportionalFont;   // empty: the engine's own
    QString fixedFont;          // empty: the engine's own
    // What the system shows for those families when it lacks them.
    QString proportionalSubstitute;
    QString fixedSubstitute;
    int fontPixelSize = 0;      // 0: the engine's own
};

// Sets the default text colour, font families and font size, through a
// style sheet placed before the document's own, so that the document's
// style sheets and attributes win (its element rules carry no weight of
// their own). <FONT SIZE> and the elements shown in the fixed font follow
// the chosen size and fixed font, as with the engine's own font settings.
QString defaultStyleScript(const DefaultStyle &style);

// A script of ours, in our own world, for every frame.
QWebEngineScript userScript(const QString &name, const QString &source,
                            QWebEngineScript::InjectionPoint injectionPoint);

} // namespace kivo::engine
