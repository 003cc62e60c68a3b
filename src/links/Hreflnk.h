#pragma once

#include "BookmarkList.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kivo {

class Prompts;
class StringGrid;

// Which page of the link dialog shows: a remote address, or a bookmark of
// the document. The values are the page indices of NB_HREF.
enum class LinkMode { Remote = 0, Bookmark = 1 };

// The result code of the dialog's "Insert with Description" button; "Ok"
// ends it with QDialog::Accepted, cancelling with QDialog::Rejected.
inline constexpr int InsertWithDescription = 2;

// What the dialog gives back: the address or the bookmark name, and the
// bookmark's description when "Insert with Description" was pressed.
struct LinkChoice {
    QString link;
    std::optional<QString> description;

    friend bool operator==(const LinkChoice &, const LinkChoice &) = default;
};

// "Link to other documents": a remote address with its protocol header, or
// one bookmark of the document picked from a grid. The header group is
// preset from `[Remote Link] Default` in the settings file when the Remote
// page is first shown.
class TFM_HREFLINK : public QDialog {
    Q_OBJECT
public:
    TFM_HREFLINK(LinkMode mode, const QList<Bookmark> &bookmarks, QString settingsFile,
                 QWidget *parent = nullptr);

    LinkMode mode() const { return m_mode; }

    // The checked item of RG1, 0 to NoLinkHeader. Setting another item runs
    // the header rewriting of ED_LINK, as a click on it does.
    int headerIndex() const;
    void setHeaderIndex(int index);
    QRadioButton *headerItem(int index) const;

    // What the dialog returns when it ended with `result`; std::nullopt when
    // it was cancelled. Reads the controls only.
    std::optional<LinkChoice> choice(int result) const;

    // The stored default header (0 when none is stored or it is out of
    // range), and storing the checked one; false when the write failed, with
    // the system's reason in `error`.
    int storedDefaultHeader() const;
    bool saveDefaultHeader(QString *error = nullptr) const;

    QStackedWidget *NB_HREF = nullptr;
    QLineEdit *ED_LINK = nullptr;
    QGroupBox *RG1 = nullptr;
    QCheckBox *CHK_Default = nullptr;
    StringGrid *SG1 = nullptr;
    QLabel *PA_Empty = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BT_Desc = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeRemotePage();
    QWidget *makeLocalPage();
    QLayout *makeButtons();
    void fillBookmarkGrid(const QList<Bookmark> &bookmarks);
    void headerChosen(int index);

    LinkMode m_mode;
    QString m_settingsFile;
    QButtonGroup *m_headers = nullptr;
    bool m_defaultApplied = false;
    bool m_presetting = false;   // the stored default header is being applied
};

// Where the link dialog reports to and reads from.
struct LinkDialogContext {
    Prompts &prompts;
    QString settingsFile;
    QList<Bookmark> bookmarks;  // read in Bookmark mode
    QWidget *parent = nullptr;
};

// Runs the link dialog modally and returns whether the user confirmed. In
// Remote mode `link` receives the address, and "Save as Default Header"
// stores the chosen header; a failed write is reported and counts as not
// confirmed. In Bookmark mode `link` receives the chosen bookmark name and,
// after "Insert with Description" only, `text` its description; otherwise
// `text` keeps what the caller passed.
bool ShowLinkDialog(LinkMode mode, QString &link, QString &text, const LinkDialogContext &context);

} // namespace kivo
