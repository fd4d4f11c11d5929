#pragma once

#include <QColor>
#include <QString>

class QTextCursor;
class QTextTable;

// The formatting commands every rich-text editor offers, acting on the
// selection of a cursor (or, with no selection, on the format typed next).
// Lengths in the document are pixels at 96 dpi, as the RTF reader stores them;
// the commands speak points.
class RichTextCommands final
{
public:
    RichTextCommands() = delete;

    enum class Style { Bold, Italic, Underline, StrikeOut, Superscript, Subscript };
    enum class Alignment { Left, Center, Right, Justify };
    enum class Numbering { None, Bullet, Arabic, LowerLetters, UpperLetters, LowerRoman, UpperRoman };

    static constexpr int MinimumSize = 5;
    static constexpr int MaximumSize = 72;
    static constexpr int ListIndent = 18; // points

    // The formatting at the start of the selection (or at the caret).
    struct State {
        QString fontName;
        int pointSize = 0;
        QColor color; // invalid: the editor's automatic colour
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool superscript = false;
        bool subscript = false;
        Alignment alignment = Alignment::Left;
        Numbering numbering = Numbering::None;
        qreal leftIndent = 0; // points
    };
    static State state(const QTextCursor &cursor);

    static bool hasStyle(const QTextCursor &cursor, Style style);
    // Flips only that flag; returns whether it is now set.
    // Superscript and subscript exclude each other: setting one clears the other.
    static bool toggleStyle(QTextCursor &cursor, Style style);

    static void setFontName(QTextCursor &cursor, const QString &name);
    static void setPointSize(QTextCursor &cursor, int points);
    // The size list's text: a whole number above the minimum is applied, anything else ignored.
    static bool setSizeFromText(QTextCursor &cursor, const QString &text);
    static bool increaseSize(QTextCursor &cursor);
    static bool decreaseSize(QTextCursor &cursor);
    // A colour equal to automatic (the window-text colour) leaves the text automatic.
    static void setColor(QTextCursor &cursor, const QColor &color, const QColor &automatic);

    static void setAlignment(QTextCursor &cursor, Alignment alignment);

    // None puts the left indent at 0; a list gets the list indent.
    static void setNumbering(QTextCursor &cursor, Numbering numbering);
    static bool isNumbered(Numbering numbering);
    // Bullets on or off (both command sets).
    static void toggleBullets(QTextCursor &cursor);
    // Page set: any numbered kind switches numbering off, otherwise arabic numbers.
    static void toggleNumbers(QTextCursor &cursor);
    // Dialog set: arabic switches off, anything else becomes arabic.
    static void toggleArabicNumbers(QTextCursor &cursor);

    // One level deeper (delta > 0) or up (delta < 0) for the list items of the selection;
    // an item joins the list of the item above it at its new level, if there is one.
    // False when no selected paragraph is a list item or none can move that way.
    static bool changeListLevel(QTextCursor &cursor, int delta);
    static constexpr int MaximumListLevel = 8; // levels 0 to 8, as RTF keeps them

    // Tables. A new table spans the 6.5 inch text width in equal fixed columns, with
    // thin borders; none goes inside another (RTF readers flatten them).
    static constexpr int MaximumTableColumns = 63;
    static constexpr int MaximumTableRows = 2000;
    static QTextTable *insertTable(QTextCursor &cursor, int rows, int columns);
    // Rows go in below the caret's row, columns to the right of its column; the
    // deletes take the caret's row or column (the table goes with its last one).
    // False when the caret stands in no table or the table is at its limit.
    static bool insertTableRow(QTextCursor &cursor);
    static bool insertTableColumn(QTextCursor &cursor);
    static bool deleteTableRow(QTextCursor &cursor);
    static bool deleteTableColumn(QTextCursor &cursor);
    // The caret to the next (or previous) cell; past the last cell a row is added.
    // False outside a table, or going back from the first cell.
    static bool moveToCell(QTextCursor &cursor, bool forward);

    static qreal pointsToPixels(qreal points) { return points * 96.0 / 72.0; }
    static qreal pixelsToPoints(qreal pixels) { return pixels * 72.0 / 96.0; }
};
