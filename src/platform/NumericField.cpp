/*
 * A spin box that corrects its text while the user types. validate() refuses what is no number or
 * too large, and replaces an empty or too small entry with the nearest allowed value. It records
 * that replacement, and the line edit's textChanged signal then has it selected, so the next key
 * typed replaces it.
 */
#include "NumericField.h"

#include <QLineEdit>

#include <algorithm>

namespace kivo {

namespace {

bool isLoneSign(const QString &text)
{
    return text == QLatin1String("-") || text == QLatin1String("+");
}

} // namespace

NumericField::NumericField(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumericField::selectRewrittenText);
}

QValidator::State NumericField::validate(QString &input, int &pos) const
{
    const QString text = input.trimmed();
    // A sign may be the start of a number, so it is let stand until fixup() replaces it.
    if (isLoneSign(text))
        return QValidator::Intermediate;
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (!text.isEmpty() && !isNumber)
        return QValidator::Invalid;
    if (isNumber && number > maximum())
        return QValidator::Invalid;
    if (isNumber && number >= minimum())
        return QValidator::Acceptable;
    // With a range of 10 to 99, "5" and an empty field both become "10".
    input = shownFor(isNumber ? number : 0);
    pos = int(input.size());
    m_rewrittenText = input;
    return QValidator::Acceptable;
}

void NumericField::fixup(QString &input) const
{
    if (isLoneSign(input.trimmed()))
        input = shownFor(0);
}

int NumericField::valueFromText(const QString &text) const
{
    bool isNumber = false;
    const qlonglong number = text.trimmed().toLongLong(&isNumber);
    // Clamping comes before the narrowing to int, so a number beyond int's range ends at a limit
    // instead of wrapping.
    return int(std::clamp<qlonglong>(isNumber ? number : 0, minimum(), maximum()));
}

QString NumericField::shownFor(qlonglong number) const
{
    return textFromValue(int(std::clamp<qlonglong>(number, minimum(), maximum())));
}

void NumericField::selectRewrittenText()
{
    // A null string means no replacement is pending; without that test a cleared field would
    // compare equal to it.
    const bool rewritten = !m_rewrittenText.isNull() && lineEdit()->text() == m_rewrittenText;
    // Forgotten on each change, so that typing the same text later does not select it.
    m_rewrittenText = QString();
    if (rewritten)
        lineEdit()->selectAll();
}

} // namespace kivo
