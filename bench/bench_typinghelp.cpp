// The typing help's reading of a 5 MB page around the caret in its middle:
//   bench_typinghelp
// matchNear* : the tag at the caret is a paragraph's start tag, its end tag
// on the same line. matchSection* : the caret is on a section's end tag, its
// start tag 1,000 lines up. matchUnmatched* : an end tag with no start tag,
// so that the search reads its whole 2,000 lines up. Each with the states
// at line starts worked out by the search (...WorkedOut), or known as the
// colouring keeps them (...Known). closingAfterGreaterThan and
// completionAfterSlash: the decisions after a typed ">" and "</" there.
// The lines are read from a QTextDocument's blocks, as the editor would.
#include "CompletionContext.h"
#include "HtmlLineTokens.h"
#include "SectionedPage.h"
#include "TagClosing.h"
#include "TagMatching.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace kivo;

namespace {

// The page in a document whose blocks keep the scanner's states, as the
// colouring leaves them.
class Page {
public:
    Page()
    {
        m_document.setPlainText(sectionedPage5MB());
        int state = HtmlLineStart;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            state = tokenizeHtmlLine(block.text(), state).endState;
            block.setUserState(state);
        }
        m_source.lineCount = m_document.blockCount();
        m_source.lineText = [this](int n) { return m_document.findBlockByNumber(n).text(); };
    }

    HtmlLineSource source(bool statesKnown) const
    {
        HtmlLineSource source = m_source;
        if (statesKnown)
            source.knownStartState = [this](int n) {
                return n == 0 ? HtmlLineStart : m_document.findBlockByNumber(n - 1).userState();
            };
        return source;
    }

    // The first line from the middle on that begins with `start`.
    int lineFromMiddle(const QString &start) const
    {
        for (QTextBlock block = m_document.findBlockByNumber(m_document.blockCount() / 2); block.isValid();
             block = block.next())
            if (block.text().startsWith(start))
                return block.blockNumber();
        qFatal("no such line");
    }

    // Puts `text` in place of the line.
    void replaceLine(int line, const QString &text)
    {
        QTextCursor cursor(m_document.findBlockByNumber(line));
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    QTextDocument m_document;
    HtmlLineSource m_source;
};

} // namespace

class BenchTypingHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_page = std::make_unique<Page>(); }
    void matchNear_data() { statesColumn(); }
    void matchNear();
    void matchSection_data() { statesColumn(); }
    void matchSection();
    void matchUnmatched_data() { statesColumn(); }
    void matchUnmatched();
    void closingAfterGreaterThan_data() { statesColumn(); }
    void closingAfterGreaterThan();
    void completionAfterSlash_data() { statesColumn(); }
    void completionAfterSlash();
    void completionContext_data() { statesColumn(); }
    void completionContext();

private:
    static void statesColumn()
    {
        QTest::addColumn<bool>("statesKnown");
        QTest::newRow("states worked out") << false;
        QTest::newRow("states known") << true;
    }
    std::unique_ptr<Page> m_page;
};

void BenchTypingHelp::matchNear()
{
    QFETCH(bool, statesKnown);
    const HtmlLineSource source = m_page->source(statesKnown);
    const int line = m_page->lineFromMiddle(QStringLiteral("<P "));
    std::optional<TagMatch> match;
    QBENCHMARK {
        match = matchTagAt(source, line, 1);
    }
    QVERIFY(match && match->kind == TagPartner::Found);
    QCOMPARE(match->partner.line, line);
}

void BenchTypingHelp::matchSection()
{
    QFETCH(bool, statesKnown);
    const HtmlLineSource source = m_page->source(statesKnown);
    const int line = m_page->lineFromMiddle(QStringLiteral("</DIV>"));
    std::optional<TagMatch> match;
    QBENCHMARK {
        match = matchTagAt(source, line, 1);
    }
    QVERIFY(match && match->kind == TagPartner::Found);
    QVERIFY(line - match->partner.line > SectionLines);
}

void BenchTypingHelp::matchUnmatched()
{
    QFETCH(bool, statesKnown);
    const int line = m_page->lineFromMiddle(QStringLiteral("<P "));
    m_page->replaceLine(line, QStringLiteral("</UL>"));
    const HtmlLineSource source = m_page->source(statesKnown);
    std::optional<TagMatch> match;
    QBENCHMARK {
        match = matchTagAt(source, line, 1);
    }
    QVERIFY(match && match->kind == TagPartner::BeyondLimit);
}

void BenchTypingHelp::closingAfterGreaterThan()
{
    QFETCH(bool, statesKnown);
    const int line = m_page->lineFromMiddle(QStringLiteral("<P "));
    const QString typed = QStringLiteral("<P CLASS=\"c\">Text <A HREF=\"x.htm\">");
    m_page->replaceLine(line, typed);
    const HtmlLineSource source = m_page->source(statesKnown);
    std::optional<QString> endTag;
    QBENCHMARK {
        endTag = endTagAfterGreaterThan(source, line, int(typed.size()));
    }
    QCOMPARE(endTag.value_or(QString()), QStringLiteral("</A>"));
}

void BenchTypingHelp::completionAfterSlash()
{
    QFETCH(bool, statesKnown);
    const int line = m_page->lineFromMiddle(QStringLiteral("<P "));
    m_page->replaceLine(line, QStringLiteral("<UL><LI>x</"));
    const HtmlLineSource source = m_page->source(statesKnown);
    std::optional<QString> rest;
    QBENCHMARK {
        rest = kivo::completionAfterSlash(source, line, 11);
    }
    QCOMPARE(rest.value_or(QString()), QStringLiteral("LI>"));
}

void BenchTypingHelp::completionContext()
{
    QFETCH(bool, statesKnown);
    const HtmlLineSource source = m_page->source(statesKnown);
    const int line = m_page->lineFromMiddle(QStringLiteral("<P "));
    CompletionContext context;
    QBENCHMARK {
        context = completionContextAt(source, line, 5);
    }
    QCOMPARE(context.kind, CompletionKind::AttributeName);
}

QTEST_MAIN(BenchTypingHelp)
#include "bench_typinghelp.moc"
