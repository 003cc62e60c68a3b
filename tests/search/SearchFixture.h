#pragma once

// A shown document with its text control, the find dialog and the search
// commands over scripted prompts, a stand-in for the preview's search, and a
// closer for the dialog's modal runs.

#include "Dlgrepl.h"
#include "HtmlEdit.h"
#include "ScriptedPrompts.h"
#include "SearchCommands.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
    QList<ViewerSearch> viewerSearches;
    SearchCommands commands{control, prompts, dialog, [this] { return viewerActive; },
                            [this](const QString &text, bool matchCase) {
                                viewerSearches.append({text, matchCase});
                                return viewerFinds;
                            }};
    QAction findItem{QStringLiteral("&Find")};
    QAction findNextItem{QStringLiteral("Find &Next")};

    SearchFixture() { commands.setFindItem(&findItem); }

    bool show(const QString &text)
    {
        control.setText(text);
        edit.resize(400, 200);
        edit.show();
        edit.activateWindow();
        return QTest::qWaitForWindowExposed(&edit);
    }
};

// Runs `command`, which should open the find dialog modally, and hands the
// dialog to `fill` once it is the active modal window; `fill` closes it.
// A dialog still open after five seconds is closed. Returns whether the
// dialog was seen.
inline bool runWithDialog(const std::function<void(TFM_Replace &)> &fill,
                          const std::function<void()> &command)
{
    bool seen = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<TFM_Replace *>(QApplication::activeModalWidget());
        if (seen || !dialog || !dialog->isActiveWindow())
            return;
        seen = true;
        fill(*dialog);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    closer.start();
    guard.start(5000);
    command();
    return seen;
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
