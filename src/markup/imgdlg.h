#pragma once

#include "ImageTag.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QLineEdit;
class QWidget;

namespace kivo {

class HtmlViewer;
class Prompts;

// The image selector: drive, folder and file lists over the local disks, a
// preview of the picked picture, its measured size and the options of its
// IMG tag. In background mode the options are hidden and only the file is
// chosen. The lists start in the process's current directory, and choosing
// a drive or folder makes it current, so the next selector starts there.
class TFM_SelImage : public QDialog {
    Q_OBJECT
public:
    static inline const QString Filter = QStringLiteral(
        "All Image files|*.jpg;*.gif;*.png|GIF files|*.gif|JPEG files|*.jpg|PNG files|*.png|"
        "All files (*.*)|*.*");
    static inline const QString InitialMask = QStringLiteral("*.jpg;*.gif;*.png");
    static inline const QString PreviewText = QStringLiteral("Kivo HTML Editor");

    TFM_SelImage(Prompts &prompts, bool backgroundMode, QWidget *parent = nullptr);
    ~TFM_SelImage() override;

    bool backgroundMode() const { return m_backgroundMode; }
    // The picked file's full name; empty when none is picked.
    QString pickedFile() const;
    // The folder the lists show.
    QString folder() const { return m_folder; }
    // The option settings the tag is built from.
    ImageTagOptions tagOptions() const;
    QString BuildImageTag(const QString &source) const;

    // Shows `path` in the folder and file lists and makes it the current
    // directory; false (with a message) when it cannot be entered.
    bool changeFolder(const QString &path);
    // The file list's mask, "*.jpg;*.gif;*.png"; letter case does not matter.
    void setFileMask(const QString &mask);

    // Handlers.
    void DriveComboBox1Change();
    void DirectoryListBox1Change(QListWidgetItem *item);
    void FilterComboBox1Change();
    void FileListBox1Click();
    void RefreshView();
    void SpeedButton1Click();
    void HTMLViewer1Processing(bool processingOn);

    QComboBox *DriveComboBox1 = nullptr;
    QListWidget *DirectoryListBox1 = nullptr;
    QComboBox *FilterComboBox1 = nullptr;
    QListWidget *FileListBox1 = nullptr;
    HtmlViewer *HTMLViewer1 = nullptr;
    QWidget *PA_Options = nullptr;
    QLabel *LB_Filename = nullptr;
    QSpinBox *ED_Height = nullptr;
    QSpinBox *ED_Width = nullptr;
    QLineEdit *ED_ALT = nullptr;
    QGroupBox *RG_Align = nullptr;
    QCheckBox *CHK_ExcludePath = nullptr;
    QCheckBox *CHK_ISMAP = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *BT_Ok = nullptr;
    QPushButton *BT_Select = nullptr;

private:
    QWidget *buildBrowser();
    QWidget *buildOptions();
    QSpinBox *addSizeField(const char *name);
    void fillDrives();
    void fillFolders();
    void fillFiles();
    int alignIndex() const;

    Prompts &m_prompts;
    bool m_backgroundMode;
    QString m_folder;
    QString m_mask;
    QList<QRadioButton *> m_alignButtons;
};

} // namespace kivo
