/*
 * Runs the selector modally, then reads the pick and the options from the dialog object, which
 * outlives exec(). The picked path first becomes a reference, which picture mode wraps in a tag.
 */
#include "SelectImage.h"

#include "ImageTag.h"
#include "imgdlg.h"

#include <QCheckBox>

namespace kivo {

bool SelectImage(Prompts &prompts, const QString &documentFile, bool backgroundMode,
                 QString *result, QWidget *owner)
{
    TFM_SelImage dialog(prompts, backgroundMode, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString reference = imageReference(dialog.pickedFile(), documentFile,
                                             dialog.CHK_ExcludePath->isChecked(), backgroundMode);
    // `result` may be null; acceptance is still reported by the return value.
    if (result)
        *result = backgroundMode ? reference : dialog.BuildImageTag(reference);
    return true;
}

} // namespace kivo
