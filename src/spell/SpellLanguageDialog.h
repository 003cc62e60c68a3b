#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace kivo {

// "Spelling Language": the installed dictionaries, each by its language's
// own name and its code, the current one selected. OK (or Enter, or a
// double click) takes the selected one; Cancel (or Escape) keeps the current.
class SpellLanguageDialog : public QDialog {
    Q_OBJECT
public:
    // Lists `languages` (codes such as "en_US"); selects the one that fits
    // `current` best, else the first.
    SpellLanguageDialog(const QStringList &languages, const QString &current, QWidget *parent = nullptr);

    // The selected code; empty when the list is empty.
    QString chosenLanguage() const;

    // Asks among the installed languages, as Enchant names them now (see
    // SpellDictionary::refreshInstalledLanguages()): the code chosen, or
    // std::nullopt when the user cancels.
    static std::optional<QString> choose(QWidget *parent, const QString &current);

    // How a code reads in the list: "Deutsch (Deutschland) — de_DE"; the code
    // alone for a language Qt does not know.
    static QString displayName(const QString &code);

    QListWidget *LB_Languages = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    QLabel *LA_None = nullptr;  // shown instead of the list's meaning when it is empty

private:
    void selectFitting(const QStringList &languages, const QString &current);
    void updateOkButton();
};

} // namespace kivo
