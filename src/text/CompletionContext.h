#pragma once

#include "HtmlLineSource.h"
#include "HtmlLineTokens.h"

#include <QString>

namespace kivo {

// What the caret stands in for completion, and what to offer there.
enum class CompletionKind {
    None,
    ElementName,     // after "<" or "</", or in a tag's name: the elements
    AttributeName,   // inside a start tag, behind its name: the element's attributes
    AttributeValue,  // inside a value or just behind "=": the attribute's values
    Entity,          // after "&": the named character references
};

struct CompletionContext {
    CompletionKind kind = CompletionKind::None;
    QString prefix;       // what is typed of the word so far, up to the caret
    int prefixStart = 0;  // where the prefix begins on the caret's line: a choice replaces it up to the caret
    QString element;      // for an attribute name or value: the tag's element, as written
    QString attribute;    // for a value: its attribute, as written
    bool endTag = false;  // for an element name: after "</"
    QChar quote;          // for a value: the quote it began with, or none when unquoted
    friend bool operator==(const CompletionContext &, const CompletionContext &) = default;
};

// What (line, column) stands in. A tag's name and attributes may lie on
// lines above (read up to the typing help's line limit); comments,
// declarations and SCRIPT or STYLE content offer nothing, nor an end tag's
// attributes.
CompletionContext completionContextAt(const HtmlLineSource &source, int line, int column);
// The same for one line that starts in `lineStartState`.
CompletionContext completionContextAt(const QString &line, int column, int lineStartState = HtmlLineStart);

} // namespace kivo
