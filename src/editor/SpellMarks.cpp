#include "SpellMarks.h"

#include "SpellDictionary.h"
#include "SpellDictionaryLoads.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QTextBlock>
#include <QTextDocument>

namespace kivo {

namespace {

constexpr qsizetype MostVerdicts = 100000;

// Every SpellMarks of the program, told when a word became correct.
QList<SpellMarks *> &allMarks()
{
    static QList<SpellMarks *> marks;
    return marks;
}

} // namespace

SpellMarks::SpellMarks(QTextDocument *document) : QObject(document), m_document(document)
{
    m_lines.resize(std::size_t(document->blockCount()));
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &SpellMarks::checkIdleSlice);
    m_languageLater.setSingleShot(true);
    m_languageLater.setInterval(LanguagePause);
    connect(&m_languageLater, &QTimer::timeout, this, [this] {
        if (lookAtLanguage())
            checkFromTop();
    });
    connect(document, &QTextDocument::contentsChange, this, &SpellMarks::noteChange);
    allMarks().append(this);
}

SpellMarks::~SpellMarks()
{
    allMarks().removeOne(this);
}

void SpellMarks::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on) {
        // The page's language is looked at once the program is idle, not on
        // the way to showing the window; its dictionary is then loaded on a
        // worker thread.
        m_languageUnknown = true;
        m_idle.start(0);
    } else {
        m_idle.stop();
        m_languageLater.stop();
        m_languageUnknown = false;
        stopLoading();
        clearMarks();
        // Let go of the dictionary: it is loaded anew when switched on.
        m_dictionary.reset();
        m_verdicts.clear();
        emit completed();
    }
}

void SpellMarks::setFallbackLanguage(const QString &language)
{
    if (language == m_fallback)
        return;
    m_fallback = language;
    if (m_enabled && !m_languageUnknown && m_pageLanguage.isEmpty() && useLanguage(m_fallback))
        checkFromTop();
}

QString SpellMarks::language() const
{
    return hasMarks() ? m_dictionary->language() : QString();
}

bool SpellMarks::isComplete() const
{
    if (!m_enabled)
        return true;
    return !m_languageUnknown && !m_load && (!hasMarks() || m_frontier >= m_document->blockCount());
}

QList<SpellWord> SpellMarks::misspeltWordsOf(int line) const
{
    if (!hasMarks() || line < 0 || line >= int(m_lines.size()))
        return {};
    return m_lines[std::size_t(line)].misspelt;
}

std::optional<MarkedWord> SpellMarks::wordAt(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const int column = position - block.position();
    for (const SpellWord &word : misspeltWordsOf(block.blockNumber()))
        for (const SpellPiece &piece : word.pieces)
            if (column >= piece.start && column <= piece.start + piece.length)
                return MarkedWord{block.blockNumber(), block.text(), word};
    return std::nullopt;
}

QStringList SpellMarks::suggestions(const QString &word, int most) const
{
    return hasMarks() ? m_dictionary->suggestions(word, most) : QStringList();
}

void SpellMarks::addToPersonal(const QString &word)
{
    if (!hasMarks())
        return;
    m_dictionary->addToPersonal(word);
    for (SpellMarks *marks : allMarks())
        marks->forgetVerdicts();
}

void SpellMarks::ignore(const QString &word)
{
    if (!hasMarks())
        return;
    m_dictionary->ignore(word);
    for (SpellMarks *marks : allMarks())
        marks->forgetVerdicts();
}

// A word became correct: the verdicts are asked again, and the marked words
// that are now correct lose their marks.
void SpellMarks::forgetVerdicts()
{
    m_verdicts.clear();
    if (!hasMarks())
        return;
    QTextBlock block = m_document->begin();
    for (std::size_t line = 0; line < m_lines.size() && block.isValid(); ++line, block = block.next()) {
        QList<SpellWord> &misspelt = m_lines[line].misspelt;
        if (misspelt.isEmpty())
            continue;
        const qsizetype removed =
            misspelt.removeIf([this](const SpellWord &word) { return isCorrect(word.text); });
        if (removed > 0)
            emit remarked(block.position(), block.position() + block.length() - 1);
    }
}

bool SpellMarks::isCorrect(const QString &word) const
{
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.cend())
        return *known;
    const bool correct = m_dictionary->isCorrect(word);
    // A page of ever new words does not grow it without end.
    if (m_verdicts.size() >= MostVerdicts)
        m_verdicts.clear();
    m_verdicts.insert(word, correct);
    return correct;
}

// The kept lines follow the text: the lines of the change are new (not read
// yet), those below it move with it. Lines below the change that were
// current stay current. An edit within lines (none added or removed) keeps
// their end states, so that the check after it stops at the changed lines
// when they hand on the state they did before.
void SpellMarks::keepLinesInStep(int first, int last)
{
    const int blocks = m_document->blockCount();
    const int added = blocks - int(m_lines.size());
    if (added > 0)
        m_lines.insert(m_lines.begin() + first, std::size_t(added), Line{});
    else if (added < 0)
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first - added);
    for (int line = first; line <= last && line < blocks; ++line)
        m_lines[std::size_t(line)] = Line{added == 0 ? m_lines[std::size_t(line)].endState : -1, {}};
    if (first < m_frontier)
        m_frontier = qMax(m_frontier + added, last + 1);
    m_frontier = qMin(m_frontier, blocks);
}

void SpellMarks::noteChange(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    const int blocks = m_document->blockCount();
    const int first = qMax(0, m_document->findBlock(from).blockNumber());
    const QTextBlock lastChanged = m_document->findBlock(from + charsAdded);
    const int last = lastChanged.isValid() ? lastChanged.blockNumber() : blocks - 1;
    const bool inHead = first < m_headLines;
    keepLinesInStep(first, last);
    if (!m_enabled)
        return;
    if (from == 0 && charsAdded >= m_document->characterCount() - 1 && m_document->characterCount() > 1) {
        // A new text: a file opened, a reload.
        m_languageLater.stop();
        m_languageUnknown = false;
        lookAtLanguage();  // the frontier is at the top already
    } else if (inHead) {
        // An empty text too: a new document, or the text cleared on the way
        // to putting in another, which would then load the fallback's
        // dictionary for nothing.
        m_languageLater.start();
    }
    if (hasMarks() && first <= m_frontier) {
        const auto [dirtyFrom, dirtyTo] = checkLines(first, last, LinesPerChange);
        // Lines below the change whose marks changed are drawn anew with it
        // (the change's own lines are, anyway).
        const QTextBlock lastLine = m_document->findBlockByNumber(last);
        const int changeEnd = lastLine.position() + lastLine.length();
        if (dirtyTo > changeEnd) {
            const int start = qMax(dirtyFrom, changeEnd);
            m_document->markContentsDirty(start, dirtyTo - start);
        }
    }
    if (!isComplete() && !m_idle.isActive())
        m_idle.start(0);
}

void SpellMarks::checkFromTop()
{
    m_frontier = 0;
    if (hasMarks())
        checkIdleSlice();
}

void SpellMarks::checkIdleSlice()
{
    // While a dictionary loads there is nothing to check: its arrival
    // starts the slices again.
    if (m_load)
        return;
    if (m_otherSlices && m_otherSlices()) {
        m_idle.start(SliceMilliseconds);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    if (m_languageUnknown) {
        // Loading the dictionary is this go's work; the lines follow.
        m_languageUnknown = false;
        lookAtLanguage();
        m_frontier = 0;
        if (isComplete())
            emit completed();
        else
            m_idle.start(0);
        return;
    }
    while (hasMarks() && m_frontier < m_document->blockCount() && clock.elapsed() < SliceMilliseconds) {
        const auto [from, to] = checkLines(m_frontier, m_frontier, LinesPerStep);
        if (from >= 0)
            emit remarked(from, to);
    }
    if (isComplete())
        emit completed();
    else
        m_idle.start(0);
}

// Checks the lines `first` to `last` (the line above `first` is current),
// then the lines below while the state a line hands on has changed, or up to
// the frontier and beyond it; `budget` lines at most. Returns the document
// positions from the first line whose marks changed to the end of the last
// one; -1, -1 when none did.
std::pair<int, int> SpellMarks::checkLines(int first, int last, int budget)
{
    QTextBlock block = m_document->findBlockByNumber(first);
    int state = first > 0 ? m_lines[std::size_t(first - 1)].endState : int(HtmlLineStart);
    int line = first;
    int dirtyFrom = -1;
    int dirtyTo = -1;
    while (block.isValid() && line < int(m_lines.size())) {
        if (budget-- == 0) {
            m_frontier = line;
            break;
        }
        Line &kept = m_lines[std::size_t(line)];
        const int before = kept.endState;
        SpellLineWords words = spellWordsOfLine(block.text(), state);
        QList<SpellWord> misspelt;
        for (SpellWord &word : words.words)
            if (!isCorrect(word.text))
                misspelt.append(std::move(word));
        if (misspelt != kept.misspelt) {
            dirtyFrom = dirtyFrom < 0 ? block.position() : dirtyFrom;
            dirtyTo = block.position() + block.length() - 1;
            kept.misspelt = std::move(misspelt);
        }
        kept.endState = words.endState;
        state = words.endState;
        ++line;
        m_frontier = qMax(m_frontier, line);
        if (line > last && line < m_frontier && state == before)
            break;
        block = block.next();
    }
    return {dirtyFrom, dirtyTo};
}

void SpellMarks::clearMarks()
{
    int dirtyFrom = -1;
    int dirtyTo = -1;
    QTextBlock block = m_document->begin();
    for (std::size_t line = 0; line < m_lines.size() && block.isValid(); ++line, block = block.next()) {
        if (m_lines[line].misspelt.isEmpty())
            continue;
        m_lines[line].misspelt.clear();
        dirtyFrom = dirtyFrom < 0 ? block.position() : dirtyFrom;
        dirtyTo = block.position() + block.length() - 1;
    }
    m_frontier = 0;
    if (dirtyFrom >= 0)
        emit remarked(dirtyFrom, dirtyTo);
}

// The page's own language when a dictionary for it is installed, else the
// fallback. True when the dictionary changed: every line is to be checked
// anew. The language is looked for in the lines that begin within the text's
// first PageHeadLength characters, where a page declares it.
bool SpellMarks::lookAtLanguage()
{
    QString head;
    QTextBlock block = m_document->begin();
    for (; block.isValid() && head.size() < PageHeadLength; block = block.next())
        head += block.text() + QLatin1Char('\n');
    m_headLines = block.isValid() ? block.blockNumber() : m_document->blockCount();
    const QString declared = pageLanguage(head);
    m_pageLanguage = declared.isEmpty() ? QString() : SpellDictionary::bestInstalled(declared);
    return useLanguage(m_pageLanguage.isEmpty() ? m_fallback : m_pageLanguage);
}

// The marks of another dictionary are taken away, to be checked anew from
// the top (the lines' scanner states stay: they do not depend on the
// language). A dictionary that is not loaded yet is loaded on a worker
// thread, and nothing is marked until it arrives; the language asked for
// last is the one used. True when the marks were taken away.
bool SpellMarks::useLanguage(const QString &language)
{
    if (m_load) {
        if (m_loadingLanguage == language)
            return false;
    } else if (m_dictionary ? m_dictionary->language() == language : language.isEmpty()) {
        return false;
    }
    stopLoading();
    const QFuture<SharedSpellDictionary> next = SpellDictionaryLoads::request(language);
    if (next.isFinished())
        return takeDictionary(next.result());
    const bool hadMarks = takeDictionary(nullptr);
    m_loadingLanguage = language;
    m_load = new QFutureWatcher<SharedSpellDictionary>(this);
    QFutureWatcher<SharedSpellDictionary> *load = m_load;
    connect(load, &QFutureWatcherBase::finished, this, [this, load] { dictionaryArrived(load); });
    load->setFuture(next);
    return hadMarks;
}

// True when the dictionary changed.
bool SpellMarks::takeDictionary(SharedSpellDictionary next)
{
    if (!next && !m_dictionary)
        return false;
    clearMarks();
    m_verdicts.clear();
    m_dictionary = std::move(next);
    return true;
}

void SpellMarks::dictionaryArrived(QFutureWatcher<SharedSpellDictionary> *load)
{
    if (load != m_load)
        return;  // a load asked for before the last one
    const SharedSpellDictionary dictionary = load->result();
    stopLoading();
    if (takeDictionary(dictionary) && hasMarks())
        checkFromTop();
    else if (isComplete())
        emit completed();
}

void SpellMarks::stopLoading()
{
    if (!m_load)
        return;
    // Not deleted at once: this may run inside the watcher's own signal.
    m_load->disconnect(this);
    m_load->deleteLater();
    m_load = nullptr;
    m_loadingLanguage.clear();
}

} // namespace kivo
