// The image selector's drive, folder and file lists, the pick and the preview.
#include "imgdlg.h"

#include "DriveList.h"
#include "HtmlViewer.h"
#include "PictureFindings.h"
#include "PictureSize.h"
#include "Prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace kivo {

namespace {

// The wait cursor for as long as it lives, however the scope is left.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs one restore; a copied object would
    // restore twice.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A slash is added only where it is missing: "/" and "mnt" give "/mnt", "/mnt" and "pics" give
// "/mnt/pics".
QString childPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Only the caption is indented, two spaces per level; the path travels separately as user data,
// which DirectoryListBox1Change() reads back. The list that the item is added to takes ownership
// of it.
QListWidgetItem *folderItem(const QString &caption, const QString &path, int depth)
{
    auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + caption);
    item->setData(Qt::UserRole, path);
    return item;
}

// What a pick measures: GIF, JPEG (".JPG") and bitmap files by their own
// readers; a picture of any other kind (PNG, ".JPEG", WebP...) by the size
// Qt's image readers find in it, as the page check measures it. A size
// beyond the fields' 16 bits is not taken, and neither is anything that is
// not a regular file (a pipe would block the reader).
PictureMeasure measurePickedPicture(const QString &file)
{
    if (hasOwnPictureReader(file))
        return measurePictureFile(file);
    if (!QFileInfo(file).isFile())
        return {};
    const std::optional<QSize> size = measuredPictureSize(file);
    if (!size || size->width() < 1 || size->width() > 0xFFFF || size->height() < 1
        || size->height() > 0xFFFF)
        return {};
    return {PictureMeasure::Outcome::Measured,
            {quint16(size->width()), quint16(size->height())}, {}};
}

} // namespace

void TFM_SelImage::fillDrives()
{
    DriveComboBox1->clear();
    for (const QString &drive : mountedDrives())
        DriveComboBox1->addItem(drive, drive);
}

// Nothing is altered until the folder has been entered, so a failure leaves m_folder and the lists
// as they were. After that the drive box must be set before fillFolders() runs, since that takes
// the root from it.
bool TFM_SelImage::changeFolder(const QString &path)
{
    const QString folder = QDir(path).absolutePath();
    if (!QDir::setCurrent(folder)) {
        showError(m_prompts, QStringLiteral("Cannot change to folder %1").arg(folder));
        return false;
    }
    m_folder = folder;
    QStringList drives;
    for (int index = 0; index < DriveComboBox1->count(); ++index)
        drives.append(DriveComboBox1->itemData(index).toString());
    DriveComboBox1->setCurrentIndex(driveOf(drives, m_folder));
    fillFolders();
    fillFiles();
    return true;
}

// The folders from the drive's root down to the folder shown, then the
// folders inside it, each indented one step deeper.
void TFM_SelImage::fillFolders()
{
    DirectoryListBox1->clear();
    // Empty when no drive holds the folder; the climb below then ends at "/", where cdUp() fails.
    const QString root = DriveComboBox1->currentData().toString();
    QStringList chain{m_folder};
    // Climbs to the drive's root, putting each parent in front: "/media/disk/a/b" on the drive
    // "/media/disk" gives "/media/disk", "/media/disk/a", "/media/disk/a/b".
    for (QDir up(m_folder); up.absolutePath() != root && up.cdUp();)
        chain.prepend(up.absolutePath());
    int depth = 0;
    for (const QString &folder : std::as_const(chain)) {
        const QString caption = depth == 0 ? folder : QDir(folder).dirName();
        DirectoryListBox1->addItem(folderItem(caption, folder, depth++));
    }
    // Must come before the subfolders are added, while the last row is still the folder shown.
    DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
    const QStringList children = QDir(m_folder).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children)
        DirectoryListBox1->addItem(folderItem(child, childPath(m_folder, child), depth));
}

void TFM_SelImage::fillFiles()
{
    FileListBox1->clear();
    QDir folder(m_folder);
    // An empty mask yields no filters, and then every file name matches.
    folder.setNameFilters(m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    // Name filters match either letter case: "*.gif" lists "LOGO.GIF" too.
    folder.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    FileListBox1->addItems(folder.entryList());
}

void TFM_SelImage::setFileMask(const QString &mask)
{
    m_mask = mask;
    fillFiles();
}

QString TFM_SelImage::pickedFile() const
{
    // An item can be current without being selected, so both are tested.
    const QListWidgetItem *item = FileListBox1->currentItem();
    return item && item->isSelected() ? childPath(m_folder, item->text()) : QString();
}

void TFM_SelImage::DriveComboBox1Change()
{
    // When the new drive cannot be entered the box already shows it; going back to the previous
    // folder resets the box as well.
    const QString previous = m_folder;
    if (!changeFolder(DriveComboBox1->currentData().toString()))
        changeFolder(previous);
}

void TFM_SelImage::DirectoryListBox1Change(QListWidgetItem *item)
{
    // The path is read into its own string before the call, because refilling the list deletes the
    // item.
    if (item)
        changeFolder(item->data(Qt::UserRole).toString());
}

void TFM_SelImage::FilterComboBox1Change()
{
    setFileMask(FilterComboBox1->currentData().toString());
}

void TFM_SelImage::FileListBox1Click()
{
    const QString file = pickedFile();
    if (file.isEmpty())
        return;
    PictureMeasure measure;
    {
        const BusyCursor busy;
        LB_Filename->setText(file);
        measure = measurePickedPicture(file);
        if (measure.measured()) {
            ED_Height->setValue(measure.size.height);
            ED_Width->setValue(measure.size.width);
        }
        if (!measure.failed())
            RefreshView();
    }
    // A failed measuring leaves the fields and the preview as they were.
    if (measure.failed())
        showError(m_prompts, measure.error);
}

void TFM_SelImage::RefreshView()
{
    HTMLViewer1->LoadLines({BuildImageTag(pickedFile()), PreviewText});
}

void TFM_SelImage::SpeedButton1Click()
{
    RefreshView();
}

void TFM_SelImage::HTMLViewer1Processing(bool processingOn)
{
    FileListBox1->setEnabled(!processingOn);
}

} // namespace kivo
