#pragma once

#include "PreviewPage.h"
#include "PreviewToolPage.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTimer;

namespace kivo {

class HtmlViewer;
class Prompts;
class TextControl;

// The main window's widgets that the preview works with. They stay the main
// window's; the preview only reads and switches them.
struct PreviewParts {
    TextControl &HTML_WINDOW;
    HtmlViewer &ViewPage;
    Prompts &prompts;
    QTabBar *TabSet1 = nullptr;            // "HTML Document" 0, "Preview Screen" 1
    QStackedWidget *NB_MainWindow = nullptr;
    QStackedWidget *NB_Tools = nullptr;    // the preview's page goes in at index 1
    QAbstractButton *BT_KivoLink = nullptr;
    QAbstractButton *BT_Clock = nullptr;
    QAbstractButton *BT_Paste = nullptr;
    QAbstractButton *BT_CUT = nullptr;
    QAbstractButton *BT_SaveBlock = nullptr;
    QAction *MNU_ShowImage = nullptr;      // checkable; its tick is ViewImages
    QLabel *LB_VFONT = nullptr;            // holds the proportional viewer font
};

// What the preview needs of the main window's state and commands.
struct PreviewHost {
    // The document's file; empty while it is untitled.
    std::function<QString()> currentFile;
    // Opens a file as the document, as the open command does.
    std::function<void(const QString &path)> openDocument;
    std::function<QString()> baseTitle;
    std::function<void(const QString &caption)> setCaption;
    std::function<void(const QString &text)> setStatus;
    std::function<bool()> startupDone;
    // Optional: told the name of the fixed font chosen, for the settings.
    std::function<void(const QString &name)> fixedFontChosen;
};

// The internal preview: switching between the source and the rendered
// text, following links through the viewer's history, the status text of
// the link under the mouse, form results, printing and the viewer fonts.
//
// The constructor connects what belongs to the preview: TabSet1's tab
// changes, MNU_ShowImage's tick, the viewer's events, the buttons of the
// "Preview" tool page and the items of POP_HTMLVIEW. The main window adds
// previewToolPage() to NB_Tools and connects the commands it owns (the
// toggles, the viewer font items) to the handlers below, and the file
// commands' news of the document to documentOpened and documentReloaded.
class PreviewController : public QObject {
    Q_OBJECT
public:
    // Who asked UpdatePreview or Home to run: the tab set, the Home button or
    // menu item, or Prev falling back to Home.
    enum class Requester { TabSet1, BT_Refresh, pop_refresh, Prev };

    static constexpr int HistoryMaxCount = 8;
    static constexpr int ImageCacheCount = 5;

    PreviewController(PreviewParts parts, PreviewHost host, QObject *parent = nullptr);
    ~PreviewController() override;

    // The "Preview" page for NB_Tools; made with the controller, owned by
    // whoever takes it.
    QWidget *previewToolPage() const { return m_tools.page; }
    const PreviewToolPage &tools() const { return m_tools; }
    QMenu *POP_HTMLVIEW() const { return m_popup.menu; }
    const ViewerPopup &popup() const { return m_popup; }

    // The viewer fonts from the settings: name, size and colour from
    // LB_VFONT's font, the fixed font by name.
    void applyViewerFonts(const QString &fixedFontName);

    // A link target naming a text file: its extension, from the last "."
    // after the last "\", ":" or "/", lower-cased and cut to 10 characters,
    // is ".txt".
    static bool isTextFileTarget(const QString &src);

    void TabSet1Change(int t);
    // False when the document's folder could not be entered (reported).
    bool UpdatePreview(Requester requester);
    void Home(Requester requester);
    void BT_RefreshClick();
    void pop_refreshClick();
    void BT_PrevClick();
    void BT_NextClick();
    void BT_EditCurrentClick();
    void BT_PrintHTMLClick();
    void MNU_ShowImageClick();
    void ViewerFont1Click();
    void ViewerFontFixed1Click();
    void ToggleClick();
    void CopyClick();
    // Searches the page onward from the viewer's caret, selects and shows the
    // match, and calls `answer` with whether there was one; while a load
    // runs, once it has ended.
    void findInView(const QString &text, bool matchCase, std::function<void(bool found)> answer);

    // The viewer's events.
    void ViewPageHistoryChange();
    void ViewPageProcessing(bool processingOn);
    void ViewPageHotSpotCovered(const QString &src);
    void ViewPageHotSpotClick(const QString &src, bool &handled);
    void ViewPageFormSubmit(const QString &action, const QString &method, const QStringList &results);
    void ViewPageError(const QString &message);

    // What happened to the document. A document opened since the preview
    // last showed the text is shown even when the text is unchanged; a newly
    // opened one from its top.
    void documentOpened();
    void documentReloaded();
    bool DocumentReloaded() const { return m_documentReloaded; }

    // The preview beside the text (PreviewBeside.cpp); the main window lays
    // the two out. While it is on, the tab set chooses which side has the
    // keyboard and which tool page shows, the page is refreshed
    // BesideRefreshDelayMs after the last edit while it shows the text, it
    // follows the caret from line to line, and a double-click in it puts the
    // caret on the source line of the element clicked.
    static constexpr int BesideRefreshDelayMs = 300;
    void setBeside(bool on);
    bool isBeside() const { return m_beside; }
    // The lines of the text last given to the viewer while beside it.
    const PreviewLineMap &lineMap() const { return m_besidePage.map; }

signals:
    // The page was brought up to the text beside it: in place, or by a load
    // that has started.
    void pageFollowedText(bool inPlace);

private:
    void connectTools();
    void connectPopup();
    void connectViewer();
    bool deferredWhileViewerWorks(std::function<void()> command);
    void runCommandsHeldForTheLoad();
    bool enterDocumentFolder();
    void reloadKeepingPlace();
    void setHistoryButtons();
    void setHistoryControls();
    void showDocumentCaption();
    void showSubmitResultsAfterLoad(const QString &action, const QString &method,
                                    const QStringList &results);
    void showSubmitResults(const QString &action, const QString &method, const QStringList &results);
    void forgetLinkTarget();
    QString pageForViewer();
    bool updatePagePart(const QStringList &shownLines, const QString &page, const QString &folder);
    void connectBeside();
    void showTabBeside(int t);
    void showToolsOfTab(int t);
    void textEditedBeside();
    void refreshBeside();
    bool updatePageInPlace();
    void caretMovedBeside();
    void followCaretBeside();
    void ViewPageSourceLineActivated(int line);

    PreviewParts m_parts;
    PreviewHost m_host;
    HtmlViewer &m_view;
    PreviewToolPage m_tools;
    ViewerPopup m_popup;
    QPointer<QWidget> m_toolPage;
    bool m_linkTargetShown = false;   // the status text shows a link target
    bool m_documentReloaded = false;
    QList<std::function<void()>> m_afterLoad;   // commands waiting for the load's end
    bool m_beside = false;
    QTimer *m_besideRefresh = nullptr;
    PreviewPage m_besidePage;   // the page last made of the text for the viewer beside it
    QString m_pageBeside;       // the text last given to the viewer beside it
    QStringList m_pageBesideLines;   // and its lines
    int m_caretLine = -1;       // the caret's line the page last followed
};

} // namespace kivo
