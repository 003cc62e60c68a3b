/*
 * Puts spelling items at the head of a menu before it opens and takes them out when it hides.
 * prepare first clears what an earlier call left, then looks up the marked word at the point and
 * inserts its items. m_items lists just those items, so the clean-up leaves the menu's own entries
 * alone.
 */
#include "SpellPopup.h"

#include "HtmlEdit.h"

#include <QAction>
#include <QMenu>

namespace kivo {

namespace {

// A caption shows its text as it is: "&" would mark an access key.
QString literalCaption(QString text)
{
    // "R&D" becomes "R&&D", which the menu shows as "R&D".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

SpellPopup::SpellPopup(HtmlEdit *edit, QMenu *menu) : QObject(menu), m_edit(edit), m_menu(menu)
{
    connect(menu, &QMenu::aboutToHide, this, &SpellPopup::takeItemsAway);
}

void SpellPopup::prepare(const QPoint &point)
{
    takeItemsAway();
    if (!m_edit->spelling())
        return;
    const std::optional<MarkedWord> marked = m_edit->misspeltWordAt(point);
    if (!marked)
        return;
    SpellMarks *marks = m_edit->spellMarks();
    const QString word = marked->word.text;
    // Each new item goes in before this same action, so they appear in the order they are added.
    // In an empty menu this is null, and insertAction then appends.
    QAction *top = m_menu->actions().value(0);
    for (const QString &suggestion : marks->suggestions(word, MostSuggestions)) {
        QAction *item = addItem(literalCaption(suggestion), QStringLiteral("SpellSuggestion"), top);
        // The handler keeps its own copies because it runs after prepare has returned, and it
        // inserts the plain suggestion, not the caption with doubled ampersands.
        connect(item, &QAction::triggered, m_edit,
                [edit = m_edit, marked = *marked, suggestion] { edit->replaceMisspelt(marked, suggestion); });
    }
    connect(addItem(QStringLiteral("&Add to Dictionary"), QStringLiteral("SpellAdd"), top),
            &QAction::triggered, marks, [marks, word] { marks->addToPersonal(word); });
    connect(addItem(QStringLiteral("&Ignore"), QStringLiteral("SpellIgnore"), top), &QAction::triggered,
            marks, [marks, word] { marks->ignore(word); });
    QAction *separator = new QAction(m_menu);
    separator->setSeparator(true);
    m_menu->insertAction(top, separator);
    m_items << separator;
}

QAction *SpellPopup::addItem(const QString &caption, const QString &name, QAction *before)
{
    auto *item = new QAction(caption, m_menu);
    item->setObjectName(name);
    m_menu->insertAction(before, item);
    m_items << item;
    return item;
}

// Taken out of the menu at once, deleted later: the menu closes before it
// runs the item that was chosen.
void SpellPopup::takeItemsAway()
{
    for (QAction *item : std::as_const(m_items)) {
        m_menu->removeAction(item);
        item->deleteLater();
    }
    m_items.clear();
}

} // namespace kivo
