#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QPoint;

namespace kivo {

class HtmlEdit;

// The spelling items of the text control's pop-up menu. Before the menu
// opens at a point of the text, a misspelt word under that point puts at
// the top of the menu up to seven suggestions (each replaces the word as one
// undo step), "&Add to Dictionary" and "&Ignore", then a separator; the rest
// of the menu stays as it is. Elsewhere the menu is left as it is. The items
// go again when the menu closes.
class SpellPopup : public QObject {
    Q_OBJECT
public:
    static constexpr int MostSuggestions = 7;

    SpellPopup(HtmlEdit *edit, QMenu *menu);

    // `point` is a point of the edit's viewport.
    void prepare(const QPoint &point);

private:
    QAction *addItem(const QString &caption, const QString &name, QAction *before);
    void takeItemsAway();

    HtmlEdit *m_edit;
    QMenu *m_menu;
    QList<QAction *> m_items;
};

} // namespace kivo
