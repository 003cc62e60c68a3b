// The table of elements, attributes, values and character references.
#include "HtmlLineTokens.h"
#include "HtmlTagScan.h"
#include "HtmlVocabulary.h"
#include "HtmlVocabularyData.h"

#include <QSet>
#include <QTest>

using namespace kivo;

// Checks the lookups over the HTML tables: which elements exist, which are void or obsolete, and
// what can complete a name, an attribute, a value or a character reference. Some tests compare
// single lookups with fixed answers, while others walk a whole table and check it against another
// lookup or against the tag scanner, so that an entry added to one table but not to its
// counterpart fails. The tests share no state and can run in any order.
class TestHtmlVocabulary : public QObject {
    Q_OBJECT
private slots:
    void voidElementsAreExactlyTheKnownOnes();
    void isVoidElement_data();
    void isVoidElement();
    void olderElementsAreThere_data();
    void olderElementsAreThere();
    void everyElementRoundTripsThroughTheScanner();
    void elementsStartingWith_data();
    void elementsStartingWith();
    void attributesOf_data();
    void attributesOf();
    void attributeListsAreSortedWithoutDuplicates();
    void everyValueListBelongsToAnAttributeItsElementsHave();
    void valuesOf_data();
    void valuesOf();
    void entitiesStartingWith_data();
    void entitiesStartingWith();
    void entitiesAreSortedAndUnique();
};

// The void elements of the living standard, the old ones the tag commands
// write, and KEYGEN, void while it was a standard element.
void TestHtmlVocabulary::voidElementsAreExactlyTheKnownOnes()
{
    const QSet<QString> expected{"area", "base", "br",   "col",      "embed", "hr",      "img",   "input", "link",
                                 "meta", "source", "track", "wbr", "basefont", "frame", "isindex", "param", "keygen"};
    QSet<QString> found;
    // The qualification in kivo::isVoidElement is needed: inside this class the bare name finds
    // the test slot of the same name. Because `found` is gathered from the element table, the
    // comparison fails both for a wrongly marked element and for an expected one that the table
    // lacks.
    for (const QString &name : htmlElementNames())
        if (kivo::isVoidElement(name))
            found.insert(name);
    QCOMPARE(found, expected);
}

void TestHtmlVocabulary::isVoidElement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("lower case") << "br" << true;
    QTest::newRow("upper case") << "IMG" << true;
    QTest::newRow("mixed case") << "BaseFont" << true;
    QTest::newRow("element with content") << "div" << false;
    // The whole name has to match; beginning with "br" is not enough.
    QTest::newRow("longer name") << "brx" << false;
    QTest::newRow("unknown element") << "my-widget" << false;
    // An empty name is a valid question and gets a plain no.
    QTest::newRow("empty") << "" << false;
}

void TestHtmlVocabulary::isVoidElement()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(kivo::isVoidElement(name), expected);
}

void TestHtmlVocabulary::olderElementsAreThere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("obsolete");
    // The names are given in capitals, so these rows also need the lookup to disregard letter
    // case.
    for (const char *name : {"FONT", "CENTER", "BASEFONT", "FRAME", "FRAMESET", "NOFRAMES", "TT", "BIG", "STRIKE",
                             "MARQUEE", "ISINDEX", "APPLET", "DIR", "ACRONYM", "XMP"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Still in the living standard.
    QTest::newRow("U") << "U" << false;
    QTest::newRow("MENU") << "MENU" << false;
    QTest::newRow("S") << "S" << false;
}

void TestHtmlVocabulary::olderElementsAreThere()
{
    QFETCH(QString, name);
    QFETCH(bool, obsolete);
    // Comes first because a false answer about being obsolete says little by itself: a name
    // missing from the table might give it too, and the rows for U, MENU and S would then pass
    // without the element.
    QVERIFY(isKnownElement(name));
    QCOMPARE(isObsoleteElement(name), obsolete);
}

// "<name>", "<NAME attr>" and "</name>" read as tags of that name.
void TestHtmlVocabulary::everyElementRoundTripsThroughTheScanner()
{
    for (const QString &name : htmlElementNames()) {
        const QString upper = name.toUpper();
        // Each name goes through three forms. The upper-case one has an attribute, so the name
        // must also end at a blank, and names such as h1 need digits to count as part of the name.
        for (const QString &line : {QLatin1Char('<') + name + QLatin1Char('>'),
                                    QLatin1Char('<') + upper + QStringLiteral(" id=x>"),
                                    QStringLiteral("</") + name + QLatin1Char('>')}) {
            // Every line is scanned from the default start state, so the content mode that
            // <script> or <style> opens does not reach the next name.
            const QList<HtmlLineTag> tags = htmlLineTags(line, tokenizeHtmlLine(line).spans);
            // Must stay ahead of the first() calls below: a failed check returns from the test, so
            // they are not reached with an empty list.
            QVERIFY2(tags.size() == 1, qPrintable(line));
            // Letter case is ignored because one of the forms is written in capitals, and the tag
            // keeps the spelling of the line.
            QVERIFY2(tags.first().name.compare(name, Qt::CaseInsensitive) == 0, qPrintable(line));
            QCOMPARE(tags.first().isEnd, line.startsWith(QLatin1String("</")));
            QCOMPARE(tags.first().start, 0);
            // The tag must cover the line to its last character: 4 for "<br>", 5 for "</br>".
            QCOMPARE(tags.first().end, int(line.size()));
        }
    }
}

void TestHtmlVocabulary::elementsStartingWith_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one match") << "tab" << QStringList{"table"};
    // The prefix matches in any letter case, while the names come back in lower case.
    QTest::newRow("upper case prefix") << "TB" << QStringList{"tbody"};
    QTest::newRow("old and new") << "fr" << QStringList{"frame", "frameset"};
    // These lists are complete and in order, so adding an element that begins with one of the
    // prefixes means extending its row.
    QTest::newRow("sorted") << "h"
                            << QStringList{"h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html"};
    // A name equal to the prefix counts as a match and comes before the longer ones.
    QTest::newRow("whole name and longer ones") << "b"
                                                << QStringList{"b", "base", "basefont", "bdi", "bdo", "big", "blink",
                                                               "blockquote", "body", "br", "button"};
    QTest::newRow("no match") << "zz" << QStringList{};
}

void TestHtmlVocabulary::elementsStartingWith()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, expected);
    QCOMPARE(kivo::elementsStartingWith(prefix), expected);
    // An empty prefix matches everything, and the order must be that of htmlElementNames(). This
    // does not depend on the row and is simply repeated with each.
    QCOMPARE(kivo::elementsStartingWith(QString()), htmlElementNames());
}

void TestHtmlVocabulary::attributesOf_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("included");
    // The rows name a few attributes that must or must not be there instead of the full list, so
    // the table can grow without touching them.
    QTest::addColumn<QStringList>("excluded");
    QTest::newRow("img") << "img" << QStringList{"src", "alt", "width", "height", "class", "id", "style"}
                         << QStringList{"href"};
    QTest::newRow("upper case name") << "IMG" << QStringList{"src", "alt"} << QStringList{};
    QTest::newRow("a") << "a" << QStringList{"href", "target", "name", "title"} << QStringList{"src"};
    QTest::newRow("body of old pages") << "body" << QStringList{"bgcolor", "text", "link", "vlink", "alink", "background"}
                                       << QStringList{};
    QTest::newRow("font") << "font" << QStringList{"size", "color", "face"} << QStringList{};
    QTest::newRow("table") << "table" << QStringList{"border", "cellpadding", "cellspacing", "width", "align"}
                           << QStringList{};
    QTest::newRow("input") << "input" << QStringList{"type", "name", "value", "checked", "size", "maxlength"}
                           << QStringList{"href"};
    // An element outside the table still gets the global attributes, but none that belong to
    // particular elements.
    QTest::newRow("unknown element has the global ones") << "my-widget" << QStringList{"class", "id", "lang", "dir"}
                                                         << QStringList{"src", "href"};
}

void TestHtmlVocabulary::attributesOf()
{
    QFETCH(QString, element);
    QFETCH(QStringList, included);
    QFETCH(QStringList, excluded);
    const QStringList attributes = kivo::attributesOf(element);
    for (const QString &name : included)
        QVERIFY2(attributes.contains(name), qPrintable(name));
    for (const QString &name : excluded)
        QVERIFY2(!attributes.contains(name), qPrintable(name));
    // Holds for each row, whatever it includes: the global attributes are merged into every
    // element's own.
    for (const QString &name : globalAttributes())
        QVERIFY2(attributes.contains(name), qPrintable(name));
}

void TestHtmlVocabulary::attributeListsAreSortedWithoutDuplicates()
{
    for (const QString &element : htmlElementNames()) {
        const QStringList attributes = kivo::attributesOf(element);
        // Sorting a copy and dropping its duplicates changes nothing if the list was in order and
        // unique already, so one comparison checks both. sort() is case-sensitive by default, and
        // a capital would come before the small letters.
        QStringList sorted = attributes;
        sorted.sort();
        sorted.removeDuplicates();
        QCOMPARE(attributes, sorted);
    }
}

// A value list for an element the table does not hold, or for an attribute
// its element does not have, would never be offered.
void TestHtmlVocabulary::everyValueListBelongsToAnAttributeItsElementsHave()
{
    using namespace vocabulary;
    // Each table row joins one attribute with a blank-separated list of elements, and every pair
    // is checked separately.
    for (int i = 0; i < ValueCount; ++i) {
        const QString attribute = QString::fromLatin1(Values[i].attribute);
        // split() keeps empty parts, so a doubled blank in the table yields an empty element name
        // that has to pass the checks below as well.
        for (const QString &element : QString::fromLatin1(Values[i].elements).split(QLatin1Char(' '))) {
            // Names the failing pair in the message, such as "td valign"; the loop position alone
            // would not tell which row is meant.
            const QString where = element + QLatin1Char(' ') + attribute;
            // The star stands for all elements, so its attribute has to be a global one. It is no
            // element name itself, and without the continue it would go on to the element lookup.
            if (element == QLatin1String("*")) {
                QVERIFY2(globalAttributes().contains(attribute), qPrintable(where));
                continue;
            }
            QVERIFY2(isKnownElement(element), qPrintable(where));
            QVERIFY2(kivo::attributesOf(element).contains(attribute), qPrintable(where));
            // Asks through the public lookup, so a row that is present in the table but yields no
            // values is caught too.
            QVERIFY2(!kivo::valuesOf(element, attribute).isEmpty(), qPrintable(where));
        }
    }
}

void TestHtmlVocabulary::valuesOf_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QStringList>("expected");
    // The values are not in alphabetical order, and the comparison is exact, so the order of the
    // list is part of what is checked.
    QTest::newRow("button type") << "button" << "type" << QStringList{"submit", "reset", "button"};
    QTest::newRow("form method") << "form" << "method" << QStringList{"get", "post", "dialog"};
    QTest::newRow("names in upper case") << "FORM" << "METHOD" << QStringList{"get", "post", "dialog"};
    QTest::newRow("link target") << "a" << "target" << QStringList{"_blank", "_self", "_parent", "_top"};
    // The same attribute has other values on another element: compare the img row below, which has
    // top, middle and bottom but no justify.
    QTest::newRow("paragraph align") << "p" << "align" << QStringList{"left", "center", "right", "justify"};
    QTest::newRow("picture align") << "img" << "align" << QStringList{"top", "middle", "bottom", "left", "right"};
    QTest::newRow("cell valign") << "td" << "valign" << QStringList{"top", "middle", "bottom", "baseline"};
    QTest::newRow("global dir") << "p" << "dir" << QStringList{"ltr", "rtl", "auto"};
    QTest::newRow("global dir of an unknown element") << "my-widget" << "dir" << QStringList{"ltr", "rtl", "auto"};
    // Letter case matters in values, where "a" and "A" are two numbering styles, although it is
    // ignored in element and attribute names.
    QTest::newRow("ordered list type") << "ol" << "type" << QStringList{"1", "a", "A", "i", "I"};
    QTest::newRow("loading") << "img" << "loading" << QStringList{"lazy", "eager"};
    QTest::newRow("area shape") << "area" << "shape" << QStringList{"default", "rect", "circle", "poly"};
    QTest::newRow("any value goes") << "a" << "href" << QStringList{};
    // Gives the same empty list as an attribute that takes any value, so a caller cannot tell the
    // two cases apart by the result.
    QTest::newRow("attribute the element lacks") << "div" << "method" << QStringList{};
}

void TestHtmlVocabulary::valuesOf()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QStringList, expected);
    QCOMPARE(kivo::valuesOf(element, attribute), expected);
}

void TestHtmlVocabulary::entitiesStartingWith_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("expected");  // "name=text in hexadecimal code units"
    QTest::newRow("no-break space") << "nbsp" << QStringList{"nbsp=a0"};
    // Unlike element names, references keep their letter case: this prefix gives c1, the one in
    // small letters e1.
    QTest::newRow("letter case counts") << "Aacute" << QStringList{"Aacute=c1"};
    QTest::newRow("lower case") << "aacute" << QStringList{"aacute=e1"};
    QTest::newRow("sorted, longer names too") << "euro" << QStringList{"euro=20ac"};
    QTest::newRow("several") << "lArr" << QStringList{"lArr=21d0"};
    // One reference may stand for two characters, here U+2242 followed by the combining U+0338, so
    // the text is a string and not a single QChar.
    QTest::newRow("two characters") << "NotEqualTilde" << QStringList{"NotEqualTilde=2242 338"};
    // U+1D504 does not fit one 16-bit unit. Less 0x10000 it is 0xD504, whose upper ten bits, 0x35,
    // give d835 and whose lower ten, 0x104, give dd04.
    QTest::newRow("beyond the basic plane") << "Afr" << QStringList{"Afr=d835 dd04"};
    QTest::newRow("prefix of several") << "copy" << QStringList{"copy=a9", "copysr=2117"};
    // The shorter name precedes those it begins, an order the HTML 4 check further down relies on.
    QTest::newRow("a name that begins longer ones") << "emsp" << QStringList{"emsp=2003", "emsp13=2004", "emsp14=2005"};
    QTest::newRow("no match") << "zzz" << QStringList{};
    // A prefix that is not ASCII has to come back empty instead of matching some name by accident.
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("é") << QStringList{};
}

void TestHtmlVocabulary::entitiesStartingWith()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const HtmlEntity &entity : kivo::entitiesStartingWith(prefix)) {
        QStringList units;
        // Goes through UTF-16 units, not characters, so a surrogate pair shows as two numbers.
        // They are written without leading zeros: 0x0338 becomes 338.
        for (QChar c : entity.text)
            units << QString::number(c.unicode(), 16);
        found << entity.name + QLatin1Char('=') + units.join(QLatin1Char(' '));
    }
    QCOMPARE(found, expected);
}

// The references are sorted, each name once, and every one of HTML 4 is there.
void TestHtmlVocabulary::entitiesAreSortedAndUnique()
{
    // The empty prefix returns the whole table, the same convention as for elements.
    const QList<HtmlEntity> all = kivo::entitiesStartingWith(QString());
    // A floor, not an exact count: it catches a table cut short, and makes sure that the loop
    // below has pairs to compare.
    QVERIFY(all.size() > 2000);
    // Strictly less between neighbours proves order and uniqueness in one pass, since equal names
    // would fail. The bytes are compared, so capitals come before small letters: "Zeta" precedes
    // "aacute".
    for (qsizetype i = 1; i < all.size(); ++i)
        QVERIFY2(all.at(i - 1).name.toLatin1() < all.at(i).name.toLatin1(), qPrintable(all.at(i).name));
    // The 252 references of HTML 4.01.
    const char *const html4[] = {
        "AElig", "Aacute", "Acirc", "Agrave", "Alpha", "Aring", "Atilde", "Auml", "Beta", "Ccedil", "Chi",
        "Dagger", "Delta", "ETH", "Eacute", "Ecirc", "Egrave", "Epsilon", "Eta", "Euml", "Gamma", "Iacute",
        "Icirc", "Igrave", "Iota", "Iuml", "Kappa", "Lambda", "Mu", "Ntilde", "Nu", "OElig", "Oacute",
        "Ocirc", "Ograve", "Omega", "Omicron", "Oslash", "Otilde", "Ouml", "Phi", "Pi", "Prime", "Psi", "Rho",
        "Scaron", "Sigma", "THORN", "Tau", "Theta", "Uacute", "Ucirc", "Ugrave", "Upsilon", "Uuml", "Xi",
        "Yacute", "Yuml", "Zeta", "aacute", "acirc", "acute", "aelig", "agrave", "alefsym", "alpha", "amp",
        "and", "ang", "aring", "asymp", "atilde", "auml", "bdquo", "beta", "brvbar", "bull", "cap", "ccedil",
        "cedil", "cent", "chi", "circ", "clubs", "cong", "copy", "crarr", "cup", "curren", "dArr", "dagger",
        "darr", "deg", "delta", "diams", "divide", "eacute", "ecirc", "egrave", "empty", "emsp", "ensp",
        "epsilon", "equiv", "eta", "eth", "euml", "euro", "exist", "fnof", "forall", "frac12", "frac14",
        "frac34", "frasl", "gamma", "ge", "gt", "hArr", "harr", "hearts", "hellip", "iacute", "icirc",
        "iexcl", "igrave", "image", "infin", "int", "iota", "iquest", "isin", "iuml", "kappa", "lArr",
        "lambda", "lang", "laquo", "larr", "lceil", "ldquo", "le", "lfloor", "lowast", "loz", "lrm", "lsaquo",
        "lsquo", "lt", "macr", "mdash", "micro", "middot", "minus", "mu", "nabla", "nbsp", "ndash", "ne",
        "ni", "not", "notin", "nsub", "ntilde", "nu", "oacute", "ocirc", "oelig", "ograve", "oline", "omega",
        "omicron", "oplus", "or", "ordf", "ordm", "oslash", "otilde", "otimes", "ouml", "para", "part",
        "permil", "perp", "phi", "pi", "piv", "plusmn", "pound", "prime", "prod", "prop", "psi", "quot",
        "rArr", "radic", "rang", "raquo", "rarr", "rceil", "rdquo", "real", "reg", "rfloor", "rho", "rlm",
        "rsaquo", "rsquo", "sbquo", "scaron", "sdot", "sect", "shy", "sigma", "sigmaf", "sim", "spades",
        "sub", "sube", "sum", "sup", "sup1", "sup2", "sup3", "supe", "szlig", "tau", "there4", "theta",
        "thetasym", "thinsp", "thorn", "tilde", "times", "trade", "uArr", "uacute", "uarr", "ucirc", "ugrave",
        "uml", "upsih", "upsilon", "uuml", "weierp", "xi", "yacute", "yen", "yuml", "zeta", "zwj", "zwnj",
    };
    // Guards the list above, where a dropped or doubled entry changes the count.
    QCOMPARE(int(sizeof html4 / sizeof html4[0]), 252);
    for (const char *name : html4) {
        const QList<HtmlEntity> found = kivo::entitiesStartingWith(QString::fromLatin1(name));
        // The name itself must be the first match, as it sorts before longer ones: "sup" comes
        // ahead of "sup1" and "supe". The test for emptiness stands first so that first() is not
        // called on an empty list.
        QVERIFY2(!found.isEmpty() && found.first().name == QLatin1String(name), name);
    }
}

// The test class is declared in this source file, so the moc output has to be included after it,
// or its meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestHtmlVocabulary)
#include "tst_htmlvocabulary.moc"
