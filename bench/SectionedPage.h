#pragma once

#include <QString>

namespace kivo {

// Lines of paragraphs between two section tags of sectionedPage5MB().
constexpr int SectionLines = 1000;

// A 5 MB HTML page of one-line paragraphs with tags, entities, a two-line
// comment and a script every 50 lines, in DIV sections of SectionLines
// paragraphs each.
inline QString sectionedPage5MB()
{
    QString html = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><HEAD>"
                                  "<TITLE>Big</TITLE>\n<STYLE>p { color: red }</STYLE></HEAD><BODY>\n");
    for (int i = 0; html.size() < 5 * 1024 * 1024; ++i) {
        if (i % SectionLines == 0)
            html += i == 0 ? QStringLiteral("<DIV CLASS=section>\n") : QStringLiteral("</DIV><DIV CLASS=section>\n");
        html += QStringLiteral("<P CLASS=\"c%1\">Paragraph %1: <B>bold</B> &amp; <I>italic</I> and a "
                               "<A HREF=\"page%1.htm\" TARGET=_top>link</A> in plain text.</P>\n")
                    .arg(i);
        if (i % 50 == 0)
            html += QStringLiteral("<!-- a comment over\ntwo lines -->\n<SCRIPT>if (a < b) x = \"<b>\";\n</SCRIPT>\n");
    }
    return html + QStringLiteral("</DIV></BODY></HTML>\n");
}

} // namespace kivo
