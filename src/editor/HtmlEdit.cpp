#include "HtmlEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace kivo {

HtmlEdit::HtmlEdit(QWidget *parent) : QPlainTextEdit(parent) {}

int HtmlEdit::firstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

void HtmlEdit::scrollToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(qMax(0, line));
    if (!block.isValid())
        return;
    // The vertical scroll bar of a QPlainTextEdit counts laid-out lines.
    verticalScrollBar()->setValue(block.firstLineNumber());
}

bool HtmlEdit::event(QEvent *e)
{
    // QPlainTextEdit claims Ctrl+A (select all) and similar keys before any
    // shortcut sees them. A shortcut of an action added to this widget (the
    // copies of the pull-down menus) takes precedence over those bindings.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(e);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *action : actions()) {
            if (action->isEnabled() && action->shortcut() == pressed) {
                e->ignore();
                return false;
            }
        }
    }
    return QPlainTextEdit::event(e);
}

void HtmlEdit::keyPressEvent(QKeyEvent *e)
{
    emit keyDown(e->key(), e->modifiers());
    const QString text = e->text();
    if (text.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        emit keyPress(text.at(0));
    QPlainTextEdit::keyPressEvent(e);
}

void HtmlEdit::keyReleaseEvent(QKeyEvent *e)
{
    emit keyUp(e->key(), e->modifiers());
    QPlainTextEdit::keyReleaseEvent(e);
}

void HtmlEdit::mouseReleaseEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    emit clicked();
}

} // namespace kivo
