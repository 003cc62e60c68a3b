/*
 * Passes the document's file to SelectImage(), which fills the local tag only on acceptance, and
 * hands that tag to insertText(). Background mode is off, so a whole IMG tag arrives, not a bare
 * reference.
 */
#include "ImageCommands.h"

#include "HtmlEdit.h"
#include "InsertionRoad.h"
#include "SelectImage.h"
#include "TextControl.h"

#include <QWidget>

namespace kivo {

ImageCommands::ImageCommands(TextControl &control, Prompts &prompts,
                             std::function<QString()> currentFile, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts), m_currentFile(std::move(currentFile))
{
}

void ImageCommands::MNU_SelImageClick()
{
    QString tag;
    if (SelectImage(m_prompts, m_currentFile(), false, &tag, m_control.widget()->window()))
        insertText(m_control, tag);
}

} // namespace kivo
