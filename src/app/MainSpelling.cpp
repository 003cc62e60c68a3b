// Spelling: the Options items "Check Spelling" and "Spelling Language...",
// their settings, and the pop-up's items for a misspelt word.
#include "Mainfrm.h"

#include "HtmlEdit.h"
#include "MainSettings.h"
#include "SpellDictionary.h"
#include "SpellLanguageDialog.h"
#include "SpellPopup.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

namespace kivo {

const QString TFM_MainForm::NoDictionaryHint = QStringLiteral(
    "No spelling dictionary is installed. Install one, such as the package hunspell-en-us.");

// After the preview beside the text, before "Show Images in Preview".
void TFM_MainForm::buildSpellingItems(QMenu *options)
{
    MNU_Spelling = addItem(options, QStringLiteral("MNU_Spelling"), QStringLiteral("Chec&k Spelling"), {},
                           [this](QAction *item) { HTML_WINDOW->setSpelling(item->isChecked()); });
    MNU_Spelling->setCheckable(true);
    MNU_SpellLanguage = addItem(options, QStringLiteral("MNU_SpellLanguage"),
                                QStringLiteral("Spelling Lan&guage..."), {},
                                [this](QAction *) { MNU_SpellLanguageClick(); });
    for (QAction *item : {MNU_Spelling, MNU_SpellLanguage}) {
        options->removeAction(item);
        options->insertAction(MNU_ShowImage, item);
    }
    m_dictionaryInstalled = !SpellDictionary::installedLanguages().isEmpty();
    if (m_dictionaryInstalled)
        return;
    options->setToolTipsVisible(true);
    for (QAction *item : {MNU_Spelling, MNU_SpellLanguage}) {
        item->setEnabled(false);
        item->setToolTip(NoDictionaryHint);
        item->setStatusTip(NoDictionaryHint);
    }
}

void TFM_MainForm::makeSpellPopup()
{
    m_spellPopup = new SpellPopup(HTML_WINDOW, PopHTML);
}

// A file without the Spelling key means on, when a dictionary is installed.
void TFM_MainForm::applySpellingSettings(const MainSettings &s)
{
    m_spellingStored = s.spelling;
    m_spellLanguage = s.spellLanguage;
    const bool on = m_dictionaryInstalled && s.spelling.value_or(true);
    MNU_Spelling->setChecked(on);
    HTML_WINDOW->setSpellLanguage(spellLanguage());
    HTML_WINDOW->setSpelling(on);
}

// Without a dictionary the items cannot change: what the file said stays.
void TFM_MainForm::storeSpellingSettings(MainSettings &s) const
{
    s.spelling = m_dictionaryInstalled ? std::optional<bool>(MNU_Spelling->isChecked()) : m_spellingStored;
    s.spellLanguage = m_spellLanguage;
}

// The language chosen, else the desktop's, through the dictionaries
// installed; else the first installed one.
QString TFM_MainForm::spellLanguage() const
{
    if (!m_dictionaryInstalled)
        return {};
    for (const QString &wanted : {m_spellLanguage, QLocale::system().name()}) {
        const QString best = wanted.isEmpty() ? QString() : SpellDictionary::bestInstalled(wanted);
        if (!best.isEmpty())
            return best;
    }
    return SpellDictionary::installedLanguages().value(0);
}

void TFM_MainForm::MNU_SpellLanguageClick()
{
    const std::optional<QString> chosen = SpellLanguageDialog::choose(this, spellLanguage());
    if (!chosen)
        return;
    m_spellLanguage = *chosen;
    HTML_WINDOW->setSpellLanguage(spellLanguage());
}

} // namespace kivo
