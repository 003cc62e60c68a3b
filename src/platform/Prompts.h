#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace kivo {

// The four kinds of message box the program shows.
enum class MessageKind { Warning, Error, Information, Confirmation };

// The button sets a message box offers, and the button the user pressed.
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel, YesNoDiscard };
enum class Answer { Ok, Yes, No, Cancel, Discard };

// The state of one open or save dialog, carried from one use to the next so
// that a command sees what the previous one left (file name, filter choice).
// `filter` is written "Description|*.a;*.b|Other|*.*".
struct FileDialogState {
    QString title;
    QString filter;
    int filterIndex = 1;     // 1-based, as the filter lists its pairs
    QString fileName;        // the name the dialog starts with and returns
    QString defaultExt;      // "htm" or "*.TXT"; empty for none
    QString initialDir;
};

// A font with the colour its text is shown in.
struct FontChoice {
    QFont font;
    QColor colour;
};

// What the print dialog decided.
struct PrintChoice {
    bool selectionOnly = false;
};

// Every modal question to the user and every platform dialog goes through
// this interface. The program passes QtPrompts; tests pass a scripted one.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer message(MessageKind kind, const QString &text, Buttons buttons) = 0;

    // Return the chosen file name and update `state`; std::nullopt on Cancel.
    virtual std::optional<QString> openFile(FileDialogState &state) = 0;
    virtual std::optional<QString> saveFile(FileDialogState &state) = 0;

    // The folder chooser, starting in `startFolder`; the chosen folder, or
    // std::nullopt on Cancel.
    virtual std::optional<QString> chooseFolder(const QString &caption,
                                                const QString &startFolder) = 0;

    // A one-line input prompt; std::nullopt on Cancel.
    virtual std::optional<QString> inputText(const QString &caption, const QString &label,
                                             const QString &initial) = 0;

    virtual std::optional<QColor> chooseColour(const QColor &initial) = 0;
    // The font dialog, which offers the text colour too; std::nullopt on Cancel.
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial) = 0;
    // The same for callers that keep the two apart: `colour` is the colour to
    // start from and, on OK, the chosen one.
    std::optional<QFont> chooseFont(const QFont &initial, QColor *colour);

    // Run the print dialog for `printer`; `selectionAvailable` enables the
    // range "Selection". std::nullopt on Cancel.
    virtual std::optional<PrintChoice> choosePrinter(QPrinter &printer, bool selectionAvailable) = 0;
};

// Shorthands for the common message boxes with an OK button.
void showError(Prompts &prompts, const QString &text);
void showWarning(Prompts &prompts, const QString &text);
void showInformation(Prompts &prompts, const QString &text);

} // namespace kivo
