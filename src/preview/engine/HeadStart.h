#pragma once

#include <QByteArray>

namespace kivo::engine {

// The offset in an HTML text where markup becomes the first child of the
// document's head without changing how the rest is read: after a leading
// doctype, comments and processing instructions, and after the document's
// own <html> and <head> start tags when it opens with them. Markup put
// before a doctype would drop the page into quirks mode; put before the
// page's <head> tag, it would make the parser ignore that tag's attributes.
qsizetype headStart(const QByteArray &html);

} // namespace kivo::engine
