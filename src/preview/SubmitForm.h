#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kivo {

// "Submit Results": what a form in the preview would send, the action and
// method read-only and one "name=value" line per field. Its one command,
// the default button "&Close", closes it.
class TSubmitForm : public QDialog {
    Q_OBJECT
public:
    TSubmitForm(const QString &action, const QString &method, const QStringList &results,
                QWidget *parent = nullptr);

    QString actionText() const;
    QString methodText() const;
    QStringList resultLines() const;

    QLineEdit *ActionText = nullptr;
    QLineEdit *MethodText = nullptr;
    QListWidget *ResultBox = nullptr;
    QPushButton *BT_Close = nullptr;
};

} // namespace kivo
