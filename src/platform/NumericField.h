#pragma once

#include <QSpinBox>

namespace kivo {

// A whole-number field that keeps its range the way the user sees it: a
// number below the minimum, or a field emptied, shows the minimum at once
// (a text that is no number reads as 0, raised to the minimum), with the
// shown number selected so that the next digit typed replaces it. A lone
// sign waits for its digits; left alone it reads as 0 when editing ends.
// Characters that cannot make a number, and digits that would pass the
// maximum, are refused as a spin box refuses them.
class NumericField : public QSpinBox {
    Q_OBJECT

public:
    explicit NumericField(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    int valueFromText(const QString &text) const override;

private:
    // The text the field shows for a text that reads as `number`.
    QString shownFor(qlonglong number) const;
    void selectRewrittenText();

    // What validate() put in place of the text typed, until the field shows it.
    mutable QString m_rewrittenText;
};

} // namespace kivo
