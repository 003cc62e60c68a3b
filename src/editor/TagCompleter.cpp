#include "TagCompleter.h"

#include "HtmlVocabulary.h"
#include "TypingLineSource.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace kivo {

namespace {

// Characters after which a list opens when the caret's place has one.
bool opensList(const QString &typed)
{
    static const QString openers = QStringLiteral("<&/ =\"'");
    return typed.size() == 1 && openers.contains(typed.at(0));
}

// A choice in the letter case of what is typed of it: upper case when the
// user types names in upper case.
QString inTypedCase(const QString &choice, const QString &prefix)
{
    const bool upper = !prefix.isEmpty() && prefix == prefix.toUpper() && prefix != prefix.toLower();
    return upper ? choice.toUpper() : choice;
}

} // namespace

TagCompleter::TagCompleter(QPlainTextEdit *edit, const HtmlHighlighter *highlighter)
    : QObject(edit), m_edit(edit), m_highlighter(highlighter),
      m_completer(new QCompleter(this)), m_items(new QStringListModel(this))
{
    m_completer->setObjectName(QStringLiteral("TagCompleter"));
    m_completer->setModel(m_items);
    m_completer->setWidget(m_edit);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setWrapAround(false);
    m_completer->popup()->setObjectName(QStringLiteral("TagCompleterList"));
    // One line each: the list is laid out without measuring every item at
    // every keystroke that filters it.
    if (auto *list = qobject_cast<QListView *>(m_completer->popup()))
        list->setUniformItemSizes(true);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            &TagCompleter::insertChoice);
}

bool TagCompleter::isListShown() const
{
    return m_completer->popup()->isVisible();
}

bool TagCompleter::leavesKeyToList(const QKeyEvent &e) const
{
    if (!isListShown())
        return false;
    switch (e.key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

CompletionContext TagCompleter::contextAtCaret() const
{
    const QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection())
        return {};
    const HtmlLineSource source = typingLineSource(*m_edit->document(), *m_highlighter);
    return completionContextAt(source, cursor.blockNumber(), cursor.positionInBlock());
}

QStringList TagCompleter::itemsFor(const CompletionContext &context) const
{
    switch (context.kind) {
    case CompletionKind::ElementName:
        return htmlElementNames();
    case CompletionKind::AttributeName:
        return attributesOf(context.element);
    case CompletionKind::AttributeValue:
        return valuesOf(context.element, context.attribute);
    case CompletionKind::Entity: {
        QStringList names;
        for (const HtmlEntity &entity : entitiesStartingWith(u""))
            names << entity.name;
        return names;
    }
    case CompletionKind::None:
        break;
    }
    return {};
}

void TagCompleter::keyTyped(const QKeyEvent &e)
{
    if (isListShown() || opensList(e.text()))
        show(contextAtCaret());
}

void TagCompleter::openAtCaret()
{
    show(contextAtCaret());
}

void TagCompleter::close()
{
    m_completer->popup()->hide();
}

// Shows the list of the context's items that begin with its prefix; closes
// it when there are none.
void TagCompleter::show(const CompletionContext &context)
{
    m_context = context;
    if (context.kind == CompletionKind::None) {
        close();
        return;
    }
    // The items stay loaded from one opening to the next while they are the same.
    const bool sameItems = m_listWidth > 0 && context.kind == m_loaded.kind
        && context.element.compare(m_loaded.element, Qt::CaseInsensitive) == 0
        && context.attribute.compare(m_loaded.attribute, Qt::CaseInsensitive) == 0;
    QAbstractItemView *list = m_completer->popup();
    if (!sameItems) {
        m_loaded = context;
        m_completer->setCompletionPrefix(QString());
        m_items->setStringList(itemsFor(context));
        // Entity names differ in letter case only (Aacute, aacute).
        m_completer->setCaseSensitivity(context.kind == CompletionKind::Entity ? Qt::CaseSensitive
                                                                                : Qt::CaseInsensitive);
        m_listWidth = list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width();
    }
    m_completer->setCompletionPrefix(context.prefix);
    if (m_completer->completionCount() == 0) {
        close();
        return;
    }
    list->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    QRect place = m_edit->cursorRect();
    place.setWidth(m_listWidth);
    m_completer->complete(place);
}

TagCompleter::Insertion TagCompleter::insertionFor(const QString &choice) const
{
    const CompletionContext &context = m_context;
    const QTextCursor caret = m_edit->textCursor();
    const QString rest = caret.block().text().mid(caret.positionInBlock());
    QString text = choice;
    if (context.kind == CompletionKind::ElementName || context.kind == CompletionKind::AttributeName)
        text = inTypedCase(choice, context.prefix);
    switch (context.kind) {
    case CompletionKind::ElementName:
        if (context.endTag && !rest.startsWith(QLatin1Char('>')))
            text += QLatin1Char('>');
        return {text, int(text.size())};
    case CompletionKind::AttributeName:
        if (rest.startsWith(QLatin1Char('=')))
            return {text, int(text.size())};
        return {text + QLatin1String("=\"\""), int(text.size()) + 2};
    case CompletionKind::Entity:
        if (!rest.startsWith(QLatin1Char(';')))
            text += QLatin1Char(';');
        return {text, int(text.size())};
    case CompletionKind::AttributeValue:
    case CompletionKind::None:
        break;
    }
    return {text, int(text.size())};
}

// The choice replaces what is typed of the word, as one undo step.
void TagCompleter::insertChoice(const QString &choice)
{
    const CompletionKind kind = m_context.kind;
    const Insertion insertion = insertionFor(choice);
    QTextCursor cursor = m_edit->textCursor();
    const int caret = cursor.position();
    const int start = cursor.block().position() + m_context.prefixStart;
    if (start > caret)
        return;
    cursor.beginEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    cursor.insertText(insertion.text);
    cursor.endEditBlock();
    cursor.setPosition(start + insertion.caret);
    m_edit->setTextCursor(cursor);
    // A chosen attribute goes on to its values, when they are a fixed list.
    if (kind == CompletionKind::AttributeName)
        show(contextAtCaret());
}

} // namespace kivo
