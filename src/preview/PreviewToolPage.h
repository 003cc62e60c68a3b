#pragma once

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace kivo {

// The "Preview" page of the tool strip: left to right Print, Prev, Next,
// Home and Edit. The page owns the buttons; whoever adds the page to the
// tool strip owns the page.
struct PreviewToolPage {
    QWidget *page = nullptr;
    QToolButton *BT_PrintHTML = nullptr;
    QToolButton *BT_Prev = nullptr;
    QToolButton *BT_Next = nullptr;
    QToolButton *BT_Refresh = nullptr;
    QToolButton *BT_EditCurrent = nullptr;
};

PreviewToolPage makePreviewToolPage();

// The viewer's context menu POP_HTMLVIEW: "Edit Code", "Home / Refresh",
// "Back", "Next" and "Copy". Back and Next start disabled.
struct ViewerPopup {
    QMenu *menu = nullptr;
    QAction *ToggleEditPreview1 = nullptr;
    QAction *pop_refresh = nullptr;
    QAction *Pop_back = nullptr;
    QAction *pop_next = nullptr;
    QAction *copy = nullptr;
};

ViewerPopup makeViewerPopup(QWidget *parent);

} // namespace kivo
