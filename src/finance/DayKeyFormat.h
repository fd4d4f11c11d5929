#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The date form the finance file's day keys are written in. A numeric pattern
// (d, dd, M, MM, yy, yyyy and literals) is compiled once, so reading and writing
// hundreds of thousands of keys stays cheap; other patterns go through QLocale.
class DayKeyFormat final
{
public:
    explicit DayKeyFormat(const QString &pattern);

    const QString &pattern() const { return m_pattern; }
    QString format(const QDate &date) const;
    // Strict: the whole text must match. Two-digit years read as 1950..2049.
    QDate parse(QStringView text) const;

    static constexpr qsizetype MaxPatternLength = 64; // a stored pattern is outside input

private:
    enum class Kind { Literal, Day, Day2, Month, Month2, Year2, Year4 };
    struct Token {
        Kind kind;
        QString text;
    };
    QString m_pattern;
    QList<Token> m_tokens;
    bool m_numeric = true;
};
