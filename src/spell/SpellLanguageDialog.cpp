/*
 * Lets the user pick one of the installed spelling dictionaries from a list. choose() has Enchant
 * asked again, runs a dialog built on that answer and reads the picked code after it closes. Each
 * row shows displayName() but carries its bare code under Qt::UserRole; chosenLanguage() reads
 * that, so the shown text never has to be parsed back. OK follows the list's current row: without
 * one it is disabled, and choose() treats an empty code like a cancel.
 */
#include "SpellLanguageDialog.h"

#include "SpellDictionary.h"
#include "WindowPlacement.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

constexpr QSize DesignSize(380, 340);

} // namespace

SpellLanguageDialog::SpellLanguageDialog(const QStringList &languages, const QString &current, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SpellLanguageDialog"));
    setWindowTitle(QStringLiteral("Spelling Language"));

    LB_Languages = new QListWidget(this);
    LB_Languages->setObjectName(QStringLiteral("LB_Languages"));
    for (const QString &code : languages) {
        auto *item = new QListWidgetItem(displayName(code), LB_Languages);
        item->setData(Qt::UserRole, code);
    }
    auto *listLabel = new QLabel(QStringLiteral("&Installed dictionaries:"), this);
    listLabel->setBuddy(LB_Languages);
    LA_None = new QLabel(QStringLiteral("No spelling dictionary is installed. Install one, "
                                        "such as the package hunspell-en-us, and start the program again."),
                         this);
    LA_None->setObjectName(QStringLiteral("LA_None"));
    LA_None->setWordWrap(true);
    LA_None->setVisible(languages.isEmpty());

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(LB_Languages, 1);
    layout->addWidget(LA_None);
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LB_Languages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(LB_Languages, &QListWidget::currentItemChanged, this, &SpellLanguageDialog::updateOkButton);

    // Setting the current row already runs updateOkButton() through currentItemChanged, but an
    // empty list has no row to set and sends no signal. The explicit call is what disables OK
    // then.
    selectFitting(languages, current);
    updateOkButton();
    LB_Languages->setFocus();
    resize(DesignSize);
    centreOnScreen(*this);
}

void SpellLanguageDialog::selectFitting(const QStringList &languages, const QString &current)
{
    if (languages.isEmpty())
        return;
    // With "de_DE" and "en_US" listed, a current "en-us" gives "en_US" and so row 1. When nothing
    // fits, row 0 is taken, so a list with entries starts with a selection.
    const QString fitting = SpellDictionary::bestOf(languages, current);
    const int row = fitting.isEmpty() ? 0 : int(languages.indexOf(fitting));
    LB_Languages->setCurrentRow(row);
    LB_Languages->scrollToItem(LB_Languages->currentItem());
}

void SpellLanguageDialog::updateOkButton()
{
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(LB_Languages->currentItem() != nullptr);
}

QString SpellLanguageDialog::chosenLanguage() const
{
    const QListWidgetItem *item = LB_Languages->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

std::optional<QString> SpellLanguageDialog::choose(QWidget *parent, const QString &current)
{
    SpellLanguageDialog dialog(SpellDictionary::refreshInstalledLanguages(), current, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenLanguage().isEmpty())
        return std::nullopt;
    return dialog.chosenLanguage();
}

QString SpellLanguageDialog::displayName(const QString &code)
{
    const QLocale locale(code);
    // QLocale falls back to the C locale for a language it does not know; that locale's name would
    // say nothing about the dictionary, so the bare code is returned.
    const QString language = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    if (language.isEmpty())
        return code;
    QString name = language;
    // A code without a territory ("de") names none, whatever territory
    // QLocale fills in; nor one QLocale has no data for ("de_XX").
    const QString territoryCode = QString(code).replace(QLatin1Char('-'), QLatin1Char('_')).section(QLatin1Char('_'), 1, 1);
    // "de-AT" yields "AT" here, "de" an empty string and so AnyTerritory. The comparison with
    // locale.territory() matters because QLocale may settle on another territory of the language,
    // whose name would then contradict the code.
    const QLocale::Territory territory = QLocale::codeToTerritory(territoryCode);
    if (territory != QLocale::AnyTerritory && locale.territory() == territory && !locale.nativeTerritoryName().isEmpty())
        name += QStringLiteral(" (") + locale.nativeTerritoryName() + QLatin1Char(')');
    return name + QStringLiteral(" \u2014 ") + code;
}

} // namespace kivo
