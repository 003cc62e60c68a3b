#include "TidyFindings.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <climits>
#include <memory>
#include <optional>
#include <type_traits>

namespace kivo {

namespace {

std::optional<PageFinding::Kind> findingKind(TidyReportLevel level)
{
    switch (level) {
    case TidyWarning:
    case TidyAccess:
        return PageFinding::Kind::Warning;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        return PageFinding::Kind::Error;
    default:
        return std::nullopt;
    }
}

Bool TIDY_CALL collectMessage(TidyMessage message)
{
    auto *findings = static_cast<PageFindings *>(tidyGetAppData(tidyGetMessageDoc(message)));
    if (const std::optional<PageFinding::Kind> kind = findingKind(tidyGetMessageLevel(message)))
        findings->append({tidyGetMessageLine(message), tidyGetMessageColumn(message), *kind,
                          QString::fromUtf8(tidyGetMessage(message)).trimmed()});
    return no;   // nothing goes to Tidy's own error output
}

// Tidy takes a lone CR for a line break, the text control does not: a blank
// in its place keeps every line and column where the text control has it.
QByteArray tidyInput(const QString &page)
{
    QString text = page;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.toUtf8();
}

void configure(TidyDoc doc)
{
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetInt(doc, TidyTabSize, 1);
    tidySetCharEncoding(doc, "utf8");
}

} // namespace

PageFindings tidyFindings(const QString &page)
{
    PageFindings findings;
    const std::unique_ptr<std::remove_pointer_t<TidyDoc>, void (*)(TidyDoc)> doc(tidyCreate(),
                                                                                tidyRelease);
    configure(doc.get());
    tidySetAppData(doc.get(), &findings);
    tidySetMessageCallback(doc.get(), collectMessage);

    QByteArray input = tidyInput(page);
    TidyBuffer buffer;
    tidyBufInit(&buffer);
    tidyBufAttach(&buffer, reinterpret_cast<byte *>(input.data()), uint(input.size()));
    // The warnings come from reading and repairing Tidy's own copy of the tree.
    if (tidyParseBuffer(doc.get(), &buffer) >= 0 && tidyCleanAndRepair(doc.get()) >= 0)
        tidyRunDiagnostics(doc.get());
    tidyBufDetach(&buffer);
    return findings;
}

} // namespace kivo
