#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace kivo {

// The ten kinds of form element, in the order of the element dialog's list.
enum class ElementType {
    Text,
    PasswordBox,
    Hidden,
    CheckBox,
    Radio,
    ButtonSubmit,
    ButtonReset,
    TextArea,
    ListDropDown,
    ListMultipleSelect,
    Count   // not a type: the number of them, which sizes every table of types
};

// The properties an element may offer, in table order; the first, the
// caption, is the visible label, not an attribute.
enum class ElementProperty { Caption, Name, Value, Size, MaxLength, Align, Rows, Cols, Wrap, Count };

// The nine property names an element may offer, in ElementProperty order;
// index 0, "CAPTION", is the visible label, not an attribute.
const QStringList &ElementProperties();

// The element dialog's list entries, in ElementType order.
const QStringList &ElementTypeNames();
QString elementTypeName(ElementType type);

// The property names a type offers, in table order: 5 for the input fields,
// 3 for the boxes, buttons and lists, 5 for the text area.
QStringList propertiesOf(ElementType type);

// Whether the type has the "Checked" box (check boxes and radio buttons).
bool offersChecked(ElementType type);
// Whether the type reads the list of options: the text area (its initial
// text) and the two lists (their options).
bool usesOptionList(ElementType type);

// What the element dialog holds when "Add" is pressed.
struct FormElement {
    ElementType type = ElementType::Text;
    // The value of each property row, in the order of propertiesOf(type);
    // missing rows count as empty.
    QStringList values;
    bool checked = false;   // read only where offersChecked(type)
    bool newLine = false;   // "<P>" in front of the element line
    QStringList options;    // read only where usesOptionList(type)
};

// The lines of one element, each ending in CR LF except the closing line of
// a multiple-select list, so that the caret stays behind "</SELECT>" when
// the lines go into a text in turn. A value whose first character is a
// letter (or anything from "A" up) is written quoted, with any double quote
// in it as "&quot;"; one that starts with a digit or one of ":;<=>?@" is
// written bare; an empty value, or one starting with anything lower, is left
// out.
QStringList ElementLines(const FormElement &element);

} // namespace kivo
