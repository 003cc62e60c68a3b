#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// Key-by-key access to a settings file of "[Section]" lines and "key=value"
// lines. Section and key names match without regard to letter case; the
// first of two sections (or keys) with the same name is the one read and
// written. Names and values are read with the blanks around them removed,
// and a value wrapped in a pair of matching quotes loses them; setValue()
// adds such quotes when a value would otherwise not read back unchanged.
class Profile {
public:
    virtual ~Profile() = default;

    // The value of `key`, std::nullopt when the section or key is missing.
    virtual std::optional<QString> value(const QString &section, const QString &key) const = 0;

    // The key names of `section` as the file spells them, in file order,
    // each name once.
    virtual QStringList keys(const QString &section) const = 0;

    // Writes one key, making the section when missing (appended at the end).
    // False when the write failed or a name or value cannot be stored (a
    // line break anywhere, "=" in a key, "]" in a section name).
    virtual bool setValue(const QString &section, const QString &key, const QString &value) = 0;

    // Removes every section of that name with all its lines.
    virtual bool eraseSection(const QString &section) = 0;

    virtual QString errorString() const = 0;
};

// The contents of a settings file held in memory. Every line is kept as the
// bytes it was read as, so comments, blank lines, garbage lines and the
// spelling of untouched lines survive a rewrite; only a line that is written
// is made anew (in UTF-8). A line is decoded as UTF-8 when it is valid
// UTF-8, otherwise as Windows-1252, as documents are. toBytes() ends every
// line with CR LF.
class ProfileText : public Profile {
public:
    ProfileText() = default;
    static ProfileText fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    std::optional<QString> value(const QString &section, const QString &key) const override;
    QStringList keys(const QString &section) const override;
    bool setValue(const QString &section, const QString &key, const QString &value) override;
    bool eraseSection(const QString &section) override;
    QString errorString() const override { return m_error; }

private:
    enum class LineKind { Section, Key, Other };
    struct Line {
        QByteArray bytes;
        LineKind kind = LineKind::Other;
        QString name;   // section or key name, trimmed
        QString value;  // key value as read back
    };
    struct Range {
        qsizetype header = -1;  // index of the "[Section]" line, -1 when missing
        qsizetype end = 0;      // one past the section's last line
    };

    static Line parseLine(const QByteArray &bytes);
    static Line keyLine(const QString &key, const QString &value);
    Range findSection(const QString &section) const;
    qsizetype findKey(const Range &range, const QString &key) const;

    QList<Line> m_lines;
    QString m_error;
};

} // namespace kivo
