#include "ViewerScripts.h"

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
})();
)JS").arg(scriptString(key));
}

QString findScript(const QString &text, bool matchCase)
{
    return QStringLiteral("window.find(%1, %2, false, false)")
        .arg(scriptString(text), matchCase ? QStringLiteral("true") : QStringLiteral("false"));
}

QString textColorScript(const QColor &color)
{
    return QStringLiteral(R"JS(
(function () {
    var id = 'kivo-viewer-text-color';
    var style = document.getElementById(id);
    if (!style) {
        var head = document.head || document.documentElement;
        if (!head)
            return;
        style = document.createElement('style');
        style.id = id;
        head.insertBefore(style, head.firstChild);
    }
    // Without a doctype, tables take the initial colour rather than inherit.
    var rule = document.compatMode === 'BackCompat' ? 'html, table' : 'html';
    style.textContent = rule + ' { color: %1; }';
})();
)JS").arg(color.name(QColor::HexRgb));
}

} // namespace kivo::engine
