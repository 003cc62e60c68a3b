/*
 * Shows the action, method and result lines of a form in a dialog. The constructor builds the
 * widgets and fills them once; the class keeps no strings of its own, and the accessors read them
 * back from the widgets. They therefore report what the widgets hold at that moment, whether or
 * not the dialog is shown.
 */
#include "SubmitForm.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kivo {

namespace {

QLineEdit *makeReadOnlyField(QWidget *parent, const char *name, const QString &text)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    return field;
}

} // namespace

TSubmitForm::TSubmitForm(const QString &action, const QString &method, const QStringList &results,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TSubmitForm"));
    setWindowTitle(QStringLiteral("Submit Results"));
    ActionText = makeReadOnlyField(this, "ActionText", action);
    MethodText = makeReadOnlyField(this, "MethodText", method);
    ResultBox = new QListWidget(this);
    ResultBox->setObjectName(QStringLiteral("ResultBox"));
    ResultBox->addItems(results);
    BT_Close = new QPushButton(QStringLiteral("&Close"), this);
    BT_Close->setObjectName(QStringLiteral("BT_Close"));
    BT_Close->setDefault(true);
    // Hides the dialog with the result Accepted; the object itself stays unless
    // Qt::WA_DeleteOnClose is set.
    connect(BT_Close, &QPushButton::clicked, this, &QDialog::accept);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Action:"), ActionText);
    fields->addRow(QStringLiteral("Method:"), MethodText);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(BT_Close);
    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(new QLabel(QStringLiteral("Results"), this));
    // The stretch of 1 gives the list the extra height when the dialog grows.
    column->addWidget(ResultBox, 1);
    column->addLayout(closeRow);
    resize(380, 300);
}

QString TSubmitForm::actionText() const
{
    return ActionText->text();
}

QString TSubmitForm::methodText() const
{
    return MethodText->text();
}

// Reads the rows from the top, so the order is kept; no rows give an empty list.
QStringList TSubmitForm::resultLines() const
{
    QStringList lines;
    for (int row = 0; row < ResultBox->count(); ++row)
        lines << ResultBox->item(row)->text();
    return lines;
}

} // namespace kivo
