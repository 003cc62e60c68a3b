#include "FormElement.h"

#include "BlankTest.h"

#include <iterator>

namespace kivo {

namespace {

const QLatin1String LineBreak("\r\n");

using P = ElementProperty;

// What each type is: its list entry, the properties it offers, whether it
// is written as one INPUT tag, has the "Checked" box, reads the option list.
struct ElementTypeRow {
    ElementType type;
    const char *name;
    std::initializer_list<ElementProperty> properties;
    bool input;
    bool checked;
    bool optionList;
};

constexpr ElementTypeRow Types[] = {
    {ElementType::Text, "Text", {P::Caption, P::Name, P::Value, P::Size, P::MaxLength}, true, false, false},
    {ElementType::PasswordBox, "Password Box", {P::Caption, P::Name, P::Value, P::Size, P::MaxLength}, true, false, false},
    {ElementType::Hidden, "Hidden", {P::Caption, P::Name, P::Value, P::Size, P::MaxLength}, true, false, false},
    {ElementType::CheckBox, "CheckBox", {P::Caption, P::Name, P::Value}, true, true, false},
    {ElementType::Radio, "Radio", {P::Caption, P::Name, P::Value}, true, true, false},
    {ElementType::ButtonSubmit, "Button - Submit", {P::Caption, P::Name, P::Value}, true, false, false},
    {ElementType::ButtonReset, "Button - Reset", {P::Caption, P::Name, P::Value}, true, false, false},
    {ElementType::TextArea, "TextArea", {P::Caption, P::Name, P::Rows, P::Cols, P::Wrap}, false, false, true},
    {ElementType::ListDropDown, "List - Drop-Down", {P::Caption, P::Name, P::Size}, false, false, true},
    {ElementType::ListMultipleSelect, "List - Multiple Select", {P::Caption, P::Name, P::Size}, false, false, true},
};
static_assert(std::size(Types) == std::size_t(ElementType::Count), "every element type has its row");

constexpr bool rowsInTypeOrder()
{
    for (std::size_t i = 0; i < std::size(Types); ++i) {
        if (std::size_t(Types[i].type) != i)
            return false;
    }
    return true;
}
static_assert(rowsInTypeOrder(), "the rows stand in ElementType order");

constexpr const char *PropertyNames[] = {"CAPTION", "NAME", "VALUE", "SIZE", "MAXLENGTH",
                                         "ALIGN",   "ROWS", "COLS",  "WRAP"};
static_assert(std::size(PropertyNames) == std::size_t(ElementProperty::Count), "every property has its name");

const ElementTypeRow &rowOf(ElementType type)
{
    return Types[std::size_t(type)];
}

// The seven types written as one INPUT tag.
bool isInput(ElementType type)
{
    return rowOf(type).input;
}

// The tag's word: the type word of an INPUT, else the element's name.
// A password box is written TYPE=Password: with the list entry's "Box"
// behind it a browser would not know the type and would show the typed
// password as plain text.
QString elementWord(ElementType type)
{
    switch (type) {
    case ElementType::PasswordBox:
        return QStringLiteral("INPUT TYPE=Password");
    case ElementType::ListDropDown:
        return QStringLiteral("SELECT");
    case ElementType::ListMultipleSelect:
        return QStringLiteral("SELECT MULTIPLE");
    default:
        break;
    }
    // The remaining types take their word from the dialog's list entry: Text gives "INPUT
    // TYPE=Text", while TextArea stays as it is. Rewording such an entry changes the HTML.
    QString word = elementTypeName(type);
    if (word.contains(QLatin1String("Button")))
        word.remove(0, 9);   // "Button - Submit" gives "Submit"
    return isInput(type) ? QStringLiteral("INPUT TYPE=") + word : word;
}

// The line that ends the element, empty for those that have none.
QString closingLine(ElementType type)
{
    switch (type) {
    case ElementType::ListMultipleSelect:
        return QStringLiteral("</SELECT>");
    case ElementType::TextArea:
        return QStringLiteral("</TextArea>") + LineBreak;
    case ElementType::ListDropDown:
        return QStringLiteral("</SELECT>") + LineBreak;
    default:
        return {};
    }
}

// `value` with every double quote written as "&quot;", in one pass over it.
// QString::replace grows the text in place chunk by chunk, which made a
// value of many quotes take time in the square of its length.
QString quotesEscaped(const QString &value)
{
    const QLatin1String entity("&quot;");
    QString escaped;
    escaped.reserve(value.size() + value.count(u'"') * (entity.size() - 1));
    qsizetype from = 0;
    for (qsizetype quote = value.indexOf(u'"'); quote >= 0; quote = value.indexOf(u'"', from)) {
        escaped += QStringView(value).sliced(from, quote - from);
        escaped += entity;
        from = quote + 1;
    }
    escaped += QStringView(value).sliced(from);
    return escaped;
}

// One attribute by the first character of its value; empty when left out.
QString attribute(const QString &name, const QString &value)
{
    if (value.isEmpty() || value.at(0) < u'0')
        return {};
    if (value.at(0) <= u'@')
        return u' ' + name + u'=' + value;
    return u' ' + name + QLatin1String("=\"") + quotesEscaped(value) + u'"';
}

QString elementLine(const FormElement &element)
{
    const QStringList names = propertiesOf(element.type);
    // value() gives an empty string for a row beyond the list, so missing rows drop out in
    // attribute().
    const auto valueAt = [&](int row) { return element.values.value(row); };
    QString line = elementWord(element.type);
    if (offersChecked(element.type) && element.checked)
        line += QLatin1String(" CHECKED");
    // Starts at 1 because row 0 is the caption, which is placed outside the tag further down.
    for (int row = 1; row < names.size(); ++row)
        line += attribute(names.at(row), valueAt(row));
    line = u'<' + line + u'>';
    const QString caption = valueAt(0);
    // The caption of a check box or radio button stands behind the tag, that of other types in
    // front of it.
    if (!isBlank(caption))
        line = offersChecked(element.type) ? line + u' ' + caption : caption + u' ' + line;
    line += LineBreak;
    // Prepended last, so that it also comes before a caption standing in front of the tag.
    if (element.newLine)
        line.prepend(QLatin1String("<P>"));
    return line;
}

} // namespace

const QStringList &ElementProperties()
{
    static const QStringList names = [] {
        QStringList all;
        for (const char *name : PropertyNames)
            all << QString::fromLatin1(name);
        return all;
    }();
    return names;
}

const QStringList &ElementTypeNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const ElementTypeRow &row : Types)
            all << QString::fromLatin1(row.name);
        return all;
    }();
    return names;
}

QString elementTypeName(ElementType type)
{
    return QString::fromLatin1(rowOf(type).name);
}

QStringList propertiesOf(ElementType type)
{
    QStringList names;
    for (ElementProperty property : rowOf(type).properties)
        names << ElementProperties().at(int(property));
    return names;
}

bool offersChecked(ElementType type)
{
    return rowOf(type).checked;
}

bool usesOptionList(ElementType type)
{
    return rowOf(type).optionList;
}

QStringList ElementLines(const FormElement &element)
{
    QStringList lines{elementLine(element)};
    if (usesOptionList(element.type)) {
        // A text area's options are the plain lines of its initial text, so they get no OPTION
        // tag.
        const QString prefix = element.type == ElementType::TextArea ? QString()
                                                                     : QStringLiteral("<OPTION>");
        lines.reserve(lines.size() + element.options.size() + 1);
        for (const QString &option : element.options)
            lines << prefix + option + LineBreak;
    }
    const QString closing = closingLine(element.type);
    if (!closing.isEmpty())
        lines << closing;
    return lines;
}

} // namespace kivo
