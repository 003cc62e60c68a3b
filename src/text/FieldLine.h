#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace kivo {

// Splits a comma-delimited line into its fields. A "," outside quoting ends a
// field; every `quote` character switches quoting on or off and is dropped.
// A "," that ends the line adds no empty field behind it, and an empty line
// gives no field: "a,b," gives a and b, ",a" an empty field and a, and with
// the double quote "\"x,y\",z" gives x,y and z. There is no escape for the
// quote character unless `quoteInText` says that a doubled quote inside a
// quoted field stands for one quote character, as spreadsheets write it.
enum class QuoteInText { Lost, Doubled };
QStringList SplitFields(const QString &line, QChar quote,
                        QuoteInText quoteInText = QuoteInText::Lost);

} // namespace kivo
