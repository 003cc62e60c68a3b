#include "ViewerScripts.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

namespace kivo::engine {

namespace {

QString scriptString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

QString reportingScript(const QString &key)
{
    return QStringLiteral(R"JS(
(function () {
    var key = %1;
    function report(host, data) {
        location.href = 'kivo-viewer://' + host + '/?key=' + encodeURIComponent(key)
            + '&data=' + encodeURIComponent(JSON.stringify(data));
    }

    function fieldLines(form, submitter) {
        var lines = [];
        for (var i = 0; i < form.elements.length; ++i) {
            var el = form.elements[i];
            if (!el.name || el.disabled)
                continue;
            var type = (el.type || '').toLowerCase();
            if (el.tagName === 'SELECT') {
                for (var j = 0; j < el.options.length; ++j)
                    if (el.options[j].selected)
                        lines.push(el.name + '=' + el.options[j].value);
            } else if (type === 'checkbox' || type === 'radio') {
                if (el.checked)
                    lines.push(el.name + '=' + el.value);
            } else if (type === 'submit' || type === 'image') {
                if (el === submitter)
                    lines.push(el.name + '=' + el.value);
            } else if (type !== 'button' && type !== 'reset' && type !== 'file'
                       && el.tagName !== 'FIELDSET' && el.tagName !== 'OBJECT'
                       && el.tagName !== 'OUTPUT') {
                lines.push(el.name + '=' + el.value);
            }
        }
        return lines;
    }

    document.addEventListener('submit', function (event) {
        var form = event.target;
        event.preventDefault();
        var method = (form.getAttribute('method') || '').toUpperCase() === 'POST' ? 'POST' : 'GET';
        report('form', { action: form.getAttribute('action') || '', method: method,
                         fields: fieldLines(form, event.submitter) });
    }, true);

    document.addEventListener('click', function (event) {
        if (event.button !== 0 || event.defaultPrevented || !event.target.closest)
            return;
        var link = event.target.closest('a[href], area[href]');
        if (!link)
            return;
        var hash = link.href.indexOf('#');
        if (hash < 0 || link.href.substring(0, hash) !== location.href.split('#')[0])
            return;
        event.preventDefault();
        report('link', { href: link.href });
    }, true);

    document.addEventListener('dblclick', function (event) {
        var element = event.target && event.target.closest
            ? event.target.closest('[data-kivo-line]') : null;
        var line = element ? parseInt(element.getAttribute('data-kivo-line'), 10) : NaN;
        if (line >= 0)
            report('line', { line: line });
    }, true);
})();
)JS").arg(scriptString(key));
}

namespace {

// syncAttributes(from, to) and patchChildren(from, to): bring the element
// `to` of this document (`doc`) up to `from`, changing only what differs.
QString patchFunctions()
{
    return QStringLiteral(R"JS(
    function syncAttributes(from, to) {
        for (var i = to.attributes.length - 1; i >= 0; --i)
            if (!from.hasAttribute(to.attributes[i].name))
                to.removeAttribute(to.attributes[i].name);
        for (var j = 0; j < from.attributes.length; ++j) {
            var a = from.attributes[j];
            if (to.getAttribute(a.name) !== a.value)
                to.setAttribute(a.name, a.value);
        }
    }
    function patchChildren(from, to) {
        var f = from.firstChild, t = to.firstChild;
        while (f || t) {
            if (!f) {
                var gone = t;
                t = t.nextSibling;
                to.removeChild(gone);
                continue;
            }
            var nextF = f.nextSibling;
            if (!t) {
                to.appendChild(doc.importNode(f, true));
            } else if (f.isEqualNode(t)) {
                // Unchanged, as it mostly is: the engine compares it at once.
            } else if (f.nodeType !== t.nodeType || f.nodeName !== t.nodeName
                       || (f.nodeName === 'TEMPLATE' && f.outerHTML !== t.outerHTML)) {
                var old = t;
                t = t.nextSibling;
                to.replaceChild(doc.importNode(f, true), old);
                f = nextF;
                continue;
            } else if (f.nodeType === Node.ELEMENT_NODE) {
                syncAttributes(f, t);
                patchChildren(f, t);
            } else if (t.nodeValue !== f.nodeValue) {
                t.nodeValue = f.nodeValue;
            }
            if (t)
                t = t.nextSibling;
            f = nextF;
        }
    }
)JS");
}

} // namespace

QString updateScript(const QString &html)
{
    return QStringLiteral(R"JS(
(function (html) {
    var doc = document;
    var next = new DOMParser().parseFromString(html, 'text/html');
    function doctypeText(d) {
        var t = d.doctype;
        return t ? t.name + '|' + t.publicId + '|' + t.systemId : '';
    }
    if (doctypeText(next) !== doctypeText(doc) || next.compatMode !== doc.compatMode
        || !doc.head || !next.head || !doc.body || !next.body
        || doc.body.tagName !== 'BODY' || next.body.tagName !== 'BODY'
        || next.head.outerHTML !== doc.head.outerHTML)
        return false;
%2    syncAttributes(next.documentElement, doc.documentElement);
    syncAttributes(next.body, doc.body);
    patchChildren(next.body, doc.body);
    return true;
})(%1)
)JS").arg(scriptString(html), patchFunctions());
}

QString updatePartScript(int firstLine, int endLine, const QString &fragment)
{
    return QStringLiteral(R"JS(
(function (first, end, html) {
    var doc = document, body = doc.body;
    function lineOf(node) {
        return node.nodeType === Node.ELEMENT_NODE && node.hasAttribute('data-kivo-line')
            ? parseInt(node.getAttribute('data-kivo-line'), 10) : NaN;
    }
    function within(element) {
        var line = lineOf(element);
        return line >= first && line < end;
    }
    var start = doc.querySelector('[data-kivo-line="' + first + '"]');
    if (!body || body.tagName !== 'BODY' || !start || start.parentNode !== body)
        return false;
    var gone = [], stop = null;
    for (var node = start; node; node = node.nextSibling) {
        if (node.nodeType === Node.ELEMENT_NODE && lineOf(node) === end) {
            stop = node;
            break;
        }
        if (node.nodeType !== Node.TEXT_NODE && (node.nodeType !== Node.ELEMENT_NODE || !within(node)
                   || !Array.prototype.every.call(node.querySelectorAll('*'), within))) {
            return false;
        }
        gone.push(node);
    }
    if (!stop)
        return false;
    // Parsed as the content of a BODY of this document, in its mode; nothing
    // of it runs.
    var box = doc.createElement('body');
    box.innerHTML = html;
%4
    var fresh = box.childNodes, alike = fresh.length === gone.length;
    for (var k = 0; alike && k < gone.length; ++k)
        alike = fresh[k].nodeType === gone[k].nodeType && fresh[k].nodeName === gone[k].nodeName
            && fresh[k].nodeName !== 'TEMPLATE';
    if (alike) {
        // The same nodes as before: only what differs in them changes.
        for (var m = 0; m < gone.length; ++m) {
            if (fresh[m].isEqualNode(gone[m]))
                continue;
            if (gone[m].nodeType === Node.ELEMENT_NODE) {
                syncAttributes(fresh[m], gone[m]);
                patchChildren(fresh[m], gone[m]);
            } else {
                gone[m].nodeValue = fresh[m].nodeValue;
            }
        }
        return true;
    }
    var parts = doc.createDocumentFragment();
    while (box.firstChild)
        parts.appendChild(box.firstChild);
    for (var i = 0; i < gone.length; ++i)
        body.removeChild(gone[i]);
    body.insertBefore(parts, stop);
    return true;
})(%1, %2, %3)
)JS").arg(firstLine).arg(endLine).arg(scriptString(fragment), patchFunctions());
}

QString findScript(const QString &text, bool matchCase)
{
    return QStringLiteral("window.find(%1, %2, false, false)")
        .arg(scriptString(text), matchCase ? QStringLiteral("true") : QStringLiteral("false"));
}

namespace {

// `family` as a CSS string.
QString cssString(const QString &family)
{
    QString escaped = family;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\a "));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A CSS family list: the chosen family, then the family the system shows
// for it when it has no such font (the engine itself would fall back to its
// own default, which is a proportional font even for the fixed one), then
// a generic family.
QString familyList(const QString &family, const QString &substitute, const QString &generic)
{
    QString list = cssString(family);
    if (!substitute.isEmpty() && substitute != family)
        list += QStringLiteral(", ") + cssString(substitute);
    if (!generic.isEmpty())
        list += QStringLiteral(", ") + generic;
    return list;
}

// The declarations of what a table of a document without a doctype does not
// inherit (its colour and size start anew there).
QString quirksTableDeclarations(const DefaultStyle &style)
{
    QString declarations = QStringLiteral("color: %1;").arg(style.textColor.name(QColor::HexRgb));
    if (style.fontPixelSize > 0)
        declarations += QStringLiteral(" font-size: %1px;").arg(style.fontPixelSize);
    return declarations;
}

// The declarations for the document's root.
QString rootDeclarations(const DefaultStyle &style)
{
    QString declarations = quirksTableDeclarations(style);
    if (!style.proportionalFont.isEmpty())
        declarations += QStringLiteral(" font-family: %1;").arg(familyList(style.proportionalFont,
                                                                          style.proportionalSubstitute, {}));
    return declarations;
}

// The rules for the elements shown in the fixed font.
QString fixedFontRules(const DefaultStyle &style)
{
    if (style.fixedFont.isEmpty())
        return {};
    return QStringLiteral(":where(pre, xmp, listing, plaintext, code, kbd, samp, tt, textarea)"
                          " { font-family: %1; }")
        .arg(familyList(style.fixedFont, style.fixedSubstitute, QStringLiteral("monospace")));
}

// The <FONT SIZE> values that give each of the sizes 1 to 7: absolute
// values out of range are taken as the nearest size, and a signed value
// counts from size 3.
QStringList fontSizeSelectors(int size)
{
    QStringList selectors;
    const auto add = [&selectors](const QString &value) {
        selectors.append(QStringLiteral(":where(font[size=\"%1\"])").arg(value));
    };
    for (int value = 0; value <= 9; ++value)
        if (std::clamp(value, 1, 7) == size)
            add(QString::number(value));
    for (int step = 1; step <= 6; ++step) {
        if (std::min(3 + step, 7) == size)
            add(QStringLiteral("+%1").arg(step));
        if (std::max(3 - step, 1) == size)
            add(QStringLiteral("-%1").arg(step));
    }
    return selectors;
}

// <FONT SIZE> sizes are the CSS keyword sizes x-small to xxx-large, which
// the engine measures from its own default size and not from the page's
// root: they are set here as the keyword's share of the chosen size.
QString fontSizeRules(const DefaultStyle &style)
{
    if (style.fontPixelSize <= 0)
        return {};
    static constexpr double keywordFactors[] = {3.0 / 4, 8.0 / 9, 1, 6.0 / 5, 3.0 / 2, 2, 3};
    QString rules;
    for (int size = 1; size <= 7; ++size)
        rules += QStringLiteral(" %1 { font-size: %2px; }")
                     .arg(fontSizeSelectors(size).join(QLatin1String(", ")))
                     .arg(style.fontPixelSize * keywordFactors[size - 1], 0, 'f', 2);
    return rules;
}

} // namespace

// The default style is a style sheet adopted by the document, in a cascade
// layer of its own: every rule of the page's own style sheets wins over it,
// whatever its specificity or place. It is installed when the document is
// created, before anything is laid out, so a large page is not laid out a
// second time for it. The table rule of a document without a doctype needs
// the document's mode, which is known once its root element is there.
QString defaultStyleScript(const DefaultStyle &style)
{
    return QStringLiteral(R"JS(
(function (rootDeclarations, tableDeclarations, otherRules) {
    var sheet = window.kivoViewerDefaultStyle;
    if (!sheet) {
        sheet = new CSSStyleSheet();
        window.kivoViewerDefaultStyle = sheet;
        document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
    }
    function fill() {
        var rules = 'html { ' + rootDeclarations + ' } ' + otherRules;
        if (document.compatMode === 'BackCompat')
            rules += ' table { ' + tableDeclarations + ' }';
        sheet.replaceSync('@layer kivo-viewer-default { ' + rules + ' }');
    }
    fill();
    if (!document.documentElement) {
        var observer = new MutationObserver(function () {
            if (!document.documentElement)
                return;
            observer.disconnect();
            fill();
        });
        observer.observe(document, { childList: true });
    }
})(%1, %2, %3);
)JS").arg(scriptString(rootDeclarations(style)), scriptString(quirksTableDeclarations(style)),
          scriptString(fixedFontRules(style) + fontSizeRules(style)));
}

QWebEngineScript userScript(const QString &name, const QString &source,
                            QWebEngineScript::InjectionPoint injectionPoint)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(injectionPoint);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace kivo::engine
