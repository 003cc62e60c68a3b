#include "CommandLine.h"

#include "ProductInfo.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace kivo {

namespace {

const QString ProgramName = QStringLiteral("kivopro");

// "+N" names a line, as other editors accept; it is taken out before the
// option parser sees it. Anything after "--" is a file, whatever it looks like.
struct LineWord {
    QStringList rest;
    QString line; // the last "+N" seen, without its "+"
};

LineWord takeLineWord(const QStringList &arguments)
{
    static const QRegularExpression plusNumber(QStringLiteral("^\\+(\\d+)$"));
    LineWord result;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--"))
            optionsEnded = true;
        const QRegularExpressionMatch match = plusNumber.match(argument);
        if (!optionsEnded && match.hasMatch())
            result.line = match.captured(1);
        else
            result.rest.append(argument);
    }
    return result;
}

CommandLine failure(const QString &what)
{
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.message = QStringLiteral("%1: %2\nTry '%1 --help' for more information.")
                         .arg(ProgramName, what);
    return result;
}

// A line number is a whole number from 1; nothing else is guessed at.
int lineNumber(const QString &text, bool *ok)
{
    const int number = text.toInt(ok);
    *ok = *ok && number >= 1;
    return number;
}

QString usageText(QCommandLineParser &parser)
{
    // The parser names the running executable (or nothing, without an
    // application object); the usage always names the program.
    QString text = parser.helpText();
    static const QRegularExpression usage(QStringLiteral("^Usage: \\S*"));
    text.replace(usage, QStringLiteral("Usage: ") + ProgramName);
    return text;
}

} // namespace

QString versionLine()
{
    return ProductName + QLatin1Char(' ') + VersionText + VersionSuffix;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    const LineWord lineWord = takeLineWord(arguments);
    QCommandLineParser parser;
    parser.setApplicationDescription(ProductName);
    // Not addHelpOption(): its --help-all is for QCoreApplication::process(),
    // which ends the program itself.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption line(QStringList{QStringLiteral("l"), QStringLiteral("line")},
                                  QStringLiteral("Puts the caret on line <N> of the first file "
                                                 "(+N does the same)."),
                                  QStringLiteral("N"));
    parser.addOption(line);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("The pages to open: the first in this window, "
                                                "each other in a new window."),
                                 QStringLiteral("[+N] [files...]"));

    if (!parser.parse(lineWord.rest))
        return failure(parser.errorText());
    CommandLine result;
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.message = versionLine();
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowHelp;
        result.message = usageText(parser);
        return result;
    }
    const QString lineText = parser.isSet(line) ? parser.value(line) : lineWord.line;
    if (!lineText.isEmpty()) {
        bool ok = false;
        result.line = lineNumber(lineText, &ok);
        if (!ok)
            return failure(QStringLiteral("The line number must be a whole number from 1 up: '%1'.")
                               .arg(lineText));
    }
    result.files = parser.positionalArguments();
    return result;
}

} // namespace kivo
