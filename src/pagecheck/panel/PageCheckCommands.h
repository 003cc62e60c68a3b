#pragma once

#include "PageFinding.h"

#include <QFutureWatcher>
#include <QObject>
#include <functional>

namespace kivo {

class PageCheckPanel;
class TextControl;

// The command "Check Page": it hands a copy of the text to checkPage on a
// worker thread, so that a large page does not hold up the window, and lists
// the findings in the panel. An edit after a check marks the list out of
// date. Activating a row puts the caret on the finding's line (and column)
// and the focus in the text control. The text itself is only read.
class PageCheckCommands : public QObject {
    Q_OBJECT
public:
    struct Host {
        std::function<QString()> currentFile;   // empty for an unsaved page
        std::function<void()> showText;         // brings the text control into view
    };

    PageCheckCommands(TextControl &control, PageCheckPanel &panel, Host host,
                      QObject *parent = nullptr);

    void Check_PageClick();
    void jumpTo(int line, int column);
    // Another document took the text's place: the panel is emptied, and a
    // check still running on the old text is not listed.
    void forgetFindings();

    // From the start of a check until its findings are listed (the worker may
    // be done a little before).
    bool isChecking() const { return m_checking; }

signals:
    // After the findings of a check are listed.
    void checked();

private:
    void startCheck();
    void onCheckFinished();
    void onTextChanged();

    TextControl &m_control;
    PageCheckPanel &m_panel;
    Host m_host;
    QFutureWatcher<PageFindings> m_watcher;
    bool m_checking = false;
    bool m_changedDuringCheck = false;
    bool m_checkAgain = false;
    bool m_discardCheck = false;
    bool m_relativeLinksSkipped = false;
};

} // namespace kivo
