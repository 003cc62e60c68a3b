#pragma once

#include "SpellTextRuns.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
template <typename T> class QFutureWatcher;

namespace kivo {

class SpellDictionary;
using SharedSpellDictionary = std::shared_ptr<SpellDictionary>;

// A misspelt word of the document: its line (block number), the line's
// text when the word was found, and the word with its pieces in the line.
struct MarkedWord {
    int line = -1;
    QString lineText;
    SpellWord word;
};

// Finds the misspelt words of a document's page text for display: it keeps
// each line's misspelt words, for the widget to underline, and never touches
// the text, its undo steps or its modified state, nor reports a change of
// the text.
//
// Lines are read by spellWordsOfLine, each from the scanner state the line
// above left; the states are kept here, one per line, so that the check does
// not depend on the colouring being on. As the colouring does, a change of
// the text checks the changed lines at once (and the lines below while
// their incoming state changed, up to a bounded number); the rest follows in
// short slices while the program is idle. Every line above the frontier is
// current.
//
// The dictionary is the one of the page's own language (its HTML start
// tag's lang) when one is installed, else that of the fallback language.
// It is loaded on a worker thread (see SpellDictionaryLoads); until it
// arrives nothing is marked and the marks are not complete.
// The language is looked at again when the whole text is replaced (a file
// opened, a new document, a reload) and once the typing pauses after an
// edit of the page's head (where the HTML start tag is).
class SpellMarks : public QObject {
    Q_OBJECT
public:
    static constexpr int LinesPerChange = 300;
    static constexpr int LinesPerStep = 50;
    static constexpr int SliceMilliseconds = 4;
    static constexpr int LanguagePause = 400;  // milliseconds
    static constexpr int PageHeadLength = 64 * 1024;  // characters

    // Off until switched on.
    explicit SpellMarks(QTextDocument *document);
    ~SpellMarks() override;

    // Off takes every mark away at once; on checks the text anew, from the
    // next idle moment.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // While `busy` says so, the idle slices wait (another display-only
    // feature's own slices are running), so that a pass of the event loop
    // holds one slice at most, and a key typed meanwhile waits for one only.
    void waitWhile(std::function<bool()> busy) { m_otherSlices = std::move(busy); }
    // The language when the page names none that is installed ("en_US").
    void setFallbackLanguage(const QString &language);
    QString fallbackLanguage() const { return m_fallback; }
    // The language checked against; empty while off or without dictionary.
    QString language() const;

    // True when every line's marks are current.
    bool isComplete() const;
    // True when some line may show a mark.
    bool hasMarks() const { return m_enabled && m_dictionary != nullptr; }

    // The misspelt words of a line (block number), in the order of the line.
    QList<SpellWord> misspeltWordsOf(int line) const;
    // The misspelt word with a piece at or next to `position` (a document
    // position), if any.
    std::optional<MarkedWord> wordAt(int position) const;

    // Suggestions for a word, best first; none without dictionary.
    QStringList suggestions(const QString &word, int most = 7) const;
    // The word into the personal word list, or ignored until the program
    // ends; either takes its marks away at once, in every document.
    void addToPersonal(const QString &word);
    void ignore(const QString &word);

signals:
    // The idle slices reached the end of the text.
    void completed();
    // Outside any change of the text, the marks of the lines from document
    // position `from` up to `to` changed: the view redraws what it shows.
    void remarked(int from, int to);

private:
    struct Line {
        int endState = -1;  // -1: not read yet
        QList<SpellWord> misspelt;
    };

    void noteChange(int from, int charsRemoved, int charsAdded);
    void keepLinesInStep(int first, int last);
    void checkIdleSlice();
    void checkFromTop();
    std::pair<int, int> checkLines(int first, int last, int budget);
    bool isCorrect(const QString &word) const;
    void clearMarks();
    bool lookAtLanguage();
    bool useLanguage(const QString &language);
    bool takeDictionary(SharedSpellDictionary next);
    void dictionaryArrived(QFutureWatcher<SharedSpellDictionary> *load);
    void stopLoading();
    void forgetVerdicts();

    QTextDocument *m_document;
    SharedSpellDictionary m_dictionary;
    QFutureWatcher<SharedSpellDictionary> *m_load = nullptr;  // the dictionary on its way
    QString m_loadingLanguage;
    QString m_fallback;
    QString m_pageLanguage;  // the page's own, installed; empty when none
    bool m_enabled = false;
    bool m_languageUnknown = false;  // switched on, the dictionary still to load
    std::vector<Line> m_lines;
    int m_frontier = 0;
    int m_headLines = 0;  // the lines of the page's head, as last looked at
    mutable QHash<QString, bool> m_verdicts;
    std::function<bool()> m_otherSlices;
    QTimer m_idle;
    QTimer m_languageLater;
};

} // namespace kivo
