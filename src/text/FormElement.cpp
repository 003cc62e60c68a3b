#include "FormElement.h"

#include "BlankTest.h"

namespace kivo {

namespace {

const QLatin1String LineBreak("\r\n");

// The seven types written as one INPUT tag.
bool isInput(ElementType type)
{
    return type <= ElementType::ButtonReset;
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
    const auto valueAt = [&](int row) { return element.values.value(row); };
    QString line = elementWord(element.type);
    if (offersChecked(element.type) && element.checked)
        line += QLatin1String(" CHECKED");
    for (int row = 1; row < names.size(); ++row)
        line += attribute(names.at(row), valueAt(row));
    line = u'<' + line + u'>';
    const QString caption = valueAt(0);
    if (!isBlank(caption))
        line = offersChecked(element.type) ? line + u' ' + caption : caption + u' ' + line;
    line += LineBreak;
    if (element.newLine)
        line.prepend(QLatin1String("<P>"));
    return line;
}

} // namespace

const QStringList &ElementProperties()
{
    static const QStringList names{
        QStringLiteral("CAPTION"), QStringLiteral("NAME"), QStringLiteral("VALUE"),
        QStringLiteral("SIZE"),    QStringLiteral("MAXLENGTH"), QStringLiteral("ALIGN"),
        QStringLiteral("ROWS"),    QStringLiteral("COLS"), QStringLiteral("WRAP")};
    return names;
}

const QStringList &ElementTypeNames()
{
    static const QStringList names{
        QStringLiteral("Text"),           QStringLiteral("Password Box"),
        QStringLiteral("Hidden"),         QStringLiteral("CheckBox"),
        QStringLiteral("Radio"),          QStringLiteral("Button - Submit"),
        QStringLiteral("Button - Reset"), QStringLiteral("TextArea"),
        QStringLiteral("List - Drop-Down"), QStringLiteral("List - Multiple Select")};
    return names;
}

QString elementTypeName(ElementType type)
{
    return ElementTypeNames().at(int(type));
}

QStringList propertiesOf(ElementType type)
{
    const QStringList &all = ElementProperties();
    QList<int> offered;
    switch (type) {
    case ElementType::Text:
    case ElementType::PasswordBox:
    case ElementType::Hidden:
        offered = {0, 1, 2, 3, 4};
        break;
    case ElementType::CheckBox:
    case ElementType::Radio:
    case ElementType::ButtonSubmit:
    case ElementType::ButtonReset:
        offered = {0, 1, 2};
        break;
    case ElementType::TextArea:
        offered = {0, 1, 6, 7, 8};
        break;
    case ElementType::ListDropDown:
    case ElementType::ListMultipleSelect:
        offered = {0, 1, 3};
        break;
    }
    QStringList names;
    for (int index : offered)
        names << all.at(index);
    return names;
}

bool offersChecked(ElementType type)
{
    return type == ElementType::CheckBox || type == ElementType::Radio;
}

bool usesOptionList(ElementType type)
{
    return type >= ElementType::TextArea;
}

QStringList ElementLines(const FormElement &element)
{
    QStringList lines{elementLine(element)};
    if (usesOptionList(element.type)) {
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
