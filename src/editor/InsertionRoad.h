#pragma once

#include <QStringList>

namespace kivo {

class TextControl;

// The one road by which commands and generators put a result into the
// document: each line followed by CR LF replaces the selection in turn,
// while the control is hidden; then it is shown again and, when `focus` is
// true, given the keyboard focus.
void insertLines(TextControl &control, const QStringList &lines, bool focus = true);

// A single text: it replaces the selection and the caret ends behind it.
void insertText(TextControl &control, const QString &text);

} // namespace kivo
