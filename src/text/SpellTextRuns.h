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
SpellLineWords spellWordsOfLine(QStringView line, int state = HtmlLineStart);

// The language a page declares on its HTML start tag (`<html lang="de-CH">`
// gives "de-CH"); empty when it declares none.
QString pageLanguage(QStringView text);

} // namespace kivo
