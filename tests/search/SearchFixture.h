#pragma once

// A shown document with its text control, the find dialog and the search
// commands over scripted prompts, a stand-in for the preview's search, and a
// closer for the dialog's modal runs.

#include "Dlgrepl.h"
#include "HtmlEdit.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "SearchCommands.h"
#include "TextControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace kivo::test {

struct ViewerSearch {
    QString text;
    bool matchCase = false;
};

struct SearchFixture {
    HtmlEdit edit;
    TextControl control{&edit};
    ScriptedPrompts prompts;
    TFM_Replace dialog;
    bool viewerActive = false;
    bool viewerFinds = false;
    // When set, the viewer's answer waits here until the test gives it.
    bool viewerAnswersLater = false;
    std::function<void(bool found)> pendingViewerAnswer;
    QList<ViewerSearch> viewerSearches;
    SearchCommands commands{control, prompts, dialog, host()};
    QAction findItem{QStringLiteral("&Find")};
    QAction findNextItem{QStringLiteral("Find &Next")};

    SearchFixture() { commands.setFindItem(&findItem); }

    SearchCommandsHost host()
    {
        SearchCommandsHost host;
        host.viewerIsActive = [this] { return viewerActive; };
        host.findInViewer = [this](const QString &text, bool matchCase,
                                   const std::function<void(bool)> &answer) {
            viewerSearches.append({text, matchCase});
            if (viewerAnswersLater)
                pendingViewerAnswer = answer;
            else
                answer(viewerFinds);
        };
        return host;
    }

    bool show(const QString &text)
    {
        control.setText(text);
        edit.resize(400, 200);
        edit.show();
        edit.activateWindow();
        return QTest::qWaitForWindowExposed(&edit);
    }
};

// Runs `command`, which may open the find dialog modally, and hands the
// dialog to `fill` once it is the active modal window; `fill` closes it.
// Returns whether the dialog was seen; the caller checks that it was meant to.
inline bool runWithDialog(const std::function<void(TFM_Replace &)> &fill,
                          const std::function<void()> &command)
{
    const ModalDialogDriver<TFM_Replace> driver(
        fill, {.expected = DialogDriving::Expected::Maybe, .ready = DialogDriving::Ready::Active});
    command();
    return driver.seen();
}

// Types `text` into a field of the dialog as the user would, replacing what
// it holds.
inline void typeInto(QComboBox *field, const QString &text)
{
    field->setFocus(Qt::TabFocusReason);
    field->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// The usual run: find text, options, and a click on `button`.
struct DialogInput {
    QString find;
    bool matchCase = false;
    bool fromTop = true;
    QString replace;
};

inline std::function<void(TFM_Replace &)> fillAndClick(const DialogInput &input,
                                                       QPushButton *TFM_Replace::*button)
{
    return [input, button](TFM_Replace &dialog) {
        dialog.CB_Find->setEditText(input.find);
        dialog.CB_Replace->setEditText(input.replace);
        dialog.CHK_Case->setChecked(input.matchCase);
        dialog.CHK_FromTop->setChecked(input.fromTop);
        QTest::mouseClick(dialog.*button, Qt::LeftButton);
    };
}

inline QStringList historyOf(const QComboBox *field)
{
    QStringList items;
    for (int i = 0; i < field->count(); ++i)
        items << field->itemText(i);
    return items;
}

} // namespace kivo::test
