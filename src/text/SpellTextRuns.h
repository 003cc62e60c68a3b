#pragma once

#include "HtmlLineTokens.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace kivo {

// A stretch of a line that belongs to a word: start and length in the line.
struct SpellPiece {
    int start = 0;
    int length = 0;
    friend bool operator==(const SpellPiece &, const SpellPiece &) = default;
};

// One word of the page's text that a reader sees, to be checked: the word as
// it reads (its pieces joined, so "mis<b>spelt</b>" reads "misspelt") and
// where its pieces stand in the line.
struct SpellWord {
    QString text;
    QList<SpellPiece> pieces;
    friend bool operator==(const SpellWord &, const SpellWord &) = default;
};

struct SpellLineWords {
    QList<SpellWord> words;  // in the order of the line
    int endState = HtmlLineStart;  // as tokenizeHtmlLine's endState for the same line
};

// The words of one line of HTML source, started in `state` (the endState of
// the line before), that a spelling check should look at: the text between
// tags and the values of the alt and title attributes. Never tag or
// attribute names, other values, comments, declarations, entities' names,
// SCRIPT or STYLE content, URLs, e-mail addresses or words with digits.
//
// A word is letters and combining marks, with an apostrophe (' or U+2019)
// between letters; other punctuation splits. A run without white space that
// holds "://", starts with "www.", or has a "." or "@" between letters or
// digits ("pic.png", "me@example.com") gives no words. An entity for a
// letter or an apostrophe is part of its word (decoded in `text`, the whole
// entity in the piece); one for a space splits runs, any other splits words.
// The tags of phrasing elements (b, em, span...) join the text on either
// side, so a word may have several pieces; any other tag or a comment
// splits. A quoted value that goes on from the line before is not read: the
// state does not tell which attribute it belongs to.
SpellLineWords spellWordsOfLine(QStringView line, int state = HtmlLineStart);

// The language a page declares on its HTML start tag (`<html lang="de-CH">`
// gives "de-CH"); empty when it declares none. Only the first HTML start tag
// counts, and only before the BODY start tag and within the first 64 Ki
// characters; comments are passed over.
QString pageLanguage(QStringView text);

} // namespace kivo
