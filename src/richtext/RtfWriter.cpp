/*
 * Turns a QTextDocument into RTF bytes in memory. Text is written frame by frame into a body
 * buffer, tables passing through cells to the same paragraph code, while the colours and list
 * levels it uses are gathered into numbered tables on the side. Fonts are gathered in a pass
 * before that. The header, whose tables must stand ahead of the text that refers to them by
 * number, is therefore put together last and the body appended to it. Numbers once given out stay
 * valid because the tables only grow.
 */
#include "richtext/RtfWriter.h"

#include "richtext/RtfCodePage.h"
#include "richtext/RtfListMarker.h"
#include "richtext/RtfPicture.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

// The same bounds RtfReader applies, so that what we write reads back unchanged.
constexpr double kTwipsPerPixel = 15.0;
// 316800 twips, which is 21120 pixels.
constexpr int kMaxTwips = 31680 * 10;
// In twips, so 24 pixels: the most a list item's marker hangs out to the left of its text.
constexpr int kHangingIndent = 360;
constexpr int kMaxFontName = 128;

// Rounds first, then clamps, so the cast to int cannot overflow: 10 pixels give 150. Callers pass
// 0 as `low` for lengths that must not be negative, such as spacing and picture sizes.
int twips(double pixels, int low = -kMaxTwips)
{
    return int(std::clamp<double>(qRound64(pixels * kTwipsPerPixel), low, kMaxTwips));
}

// Writes no delimiter after the number, so whatever the caller appends next must not begin with a
// digit. A backslash, a brace or a space all end the control.
void appendControl(QByteArray &out, const char *word, int value)
{
    out += '\\';
    out += word;
    out += QByteArray::number(value);
}

// As RtfReader: characters no paragraph may hold.
bool isDropped(char16_t c)
{
    // 0x2028 is not in this list: appendEscaped() turns it into a line break, and familyOf(),
    // which cannot use one, removes it separately.
    return (c < 0x20 && c != u'\t') || c == 0x7F || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC;
}

// Plain ASCII: other characters as \uN with the Windows-1252 byte, or '?', for
// readers that know no Unicode.
void appendEscaped(QByteArray &out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // These three are RTF syntax and would open a control or a group if written bare.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            // The space ends the control word and is swallowed by the reader. Without it, a
            // following letter would become part of the word.
            out += "\\tab ";
        } else if (c == 0x2028) {
            out += "\\line ";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (isDropped(c)) {
            continue; // nothing a paragraph's text may hold
        } else {
            appendControl(out, "u", qint16(c));
            const int byte = RtfCodePage::toCp1252(c);
            if (byte >= 0x80) {
                out += "\\'";
                out += QByteArray::number(byte, 16);
            } else {
                out += '?';
            }
        }
    }
}

// None stands both for a paragraph outside any list and for a list style that has no RTF form
// here.
enum class Marker { None, Bullet, Number };

// Accepts null, which is what a block outside a list passes. A list that yields None is written as
// an ordinary paragraph, without the list's own indent.
Marker markerOf(const QTextList *list)
{
    if (!list)
        return Marker::None;
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return Marker::Bullet;
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return Marker::Number;
    default:
        return Marker::None;
    }
}

// The list table's number format of a style.
int levelNfc(QTextListFormat::Style style)
{
    // Decimal takes the default. Bullets do not come here, as listTables() gives them their own
    // number.
    switch (style) {
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    default: return 0;
    }
}

// One level of a list table entry, as far as a reader tells levels apart.
struct Level
{
    Marker marker = Marker::None;
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    QString prefix;
    QString suffix;
    int li = 0;
    bool sameLook(const Level &other) const
    {
        // Bullets match whatever their style, since disc, circle and square are all written as the
        // same symbol. The indent is left out on purpose of the comparison: lists that differ only
        // in it share a level, which keeps the indent of the first.
        return marker == other.marker
            && (marker == Marker::Bullet || (style == other.style && prefix == other.prefix && suffix == other.suffix));
    }
};

// The older \pn counterpart of levelNfc(). Both must tell the same styles apart, or readers of the
// two forms would show different numbers.
const char *numberingWord(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha: return "\\pnlcltr";
    case QTextListFormat::ListUpperAlpha: return "\\pnucltr";
    case QTextListFormat::ListLowerRoman: return "\\pnlcrm";
    case QTextListFormat::ListUpperRoman: return "\\pnucrm";
    default: return "\\pndec";
    }
}

// Serves one write() call: the buffer and the tables are appended to and not reset. It keeps a
// plain pointer, so the document must outlive it.
class Writer final
{
public:
    explicit Writer(const QTextDocument *doc) : m_doc(doc) {}

    QByteArray write();

private:
    QString familyOf(const QTextCharFormat &f) const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    QByteArray runControls(const QTextCharFormat &f);
    void writeBlock(const QTextBlock &block, bool inTable = false, const char *end = "\\par\n");
    void writeFrame(const QTextFrame *frame);
    void writeTable(const QTextTable *table);
    void writeCell(const QTextTableCell &cell);
    void writeParagraphControls(const QTextBlock &block);
    bool pictureOf(const QTextImageFormat &f, QByteArray *out) const;
    void closeRun();
    void closeField();
    int listTableLevel(const QTextList *list, int li, int *ls);
    QByteArray listTables() const;

    const QTextDocument *m_doc;
    QStringList m_fonts;
    // Stays -1 unless write() finds a bullet list, and is set before the body is written because
    // each bullet refers to it.
    int m_symbolFont = -1;
    // The colour at position i is number i + 1 in the file.
    QList<QRgb> m_colors;
    QByteArray m_body;
    bool m_runOpen = false;
    // Describes an open run only while m_runOpen is true; closeRun() leaves the old value
    // standing.
    QByteArray m_runControls;
    // True while two groups, the field and its result, still wait for their closing braces.
    bool m_fieldOpen = false;
    // Items numbered so far in each list. Being kept per list, the count goes on when other
    // paragraphs stand between two items.
    QHash<const QTextList *, int> m_itemCounts;

    // The list table form: each outermost list is one entry (\ls n) whose levels
    // are the lists nested in it, told apart by their indent.
    struct Open { const QTextList *list; int li; };
    // The indents rise strictly from one entry to the next, because listTableLevel() drops those
    // that are not smaller before it appends.
    QList<Open> m_nesting;             // at the current paragraph, outermost first
    QList<QList<Level>> m_listEntries; // \ls n is m_listEntries[n - 1]
    QHash<const QTextList *, QPair<int, int>> m_placeOf; // \ls (0: the old form alone) and \ilvl
};

// Tries the family list, then the single family property, then the document's default font, and
// never returns an empty name. write() and runControls() both go through here, so they ask
// fontIndex() for the same names.
QString Writer::familyOf(const QTextCharFormat &f) const
{
    QString family;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        family = families.first();
    if (family.isEmpty())
        family = f.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = m_doc->defaultFont().family();
    // A font table holds no tabs or line breaks, and ';' ends a name.
    family.removeIf([](QChar c) {
        return c == u';' || c == u'\t' || c == QChar::LineSeparator || isDropped(c.unicode());
    });
    // Trimmed a second time because the cut can fall right after a space inside a long name.
    family = family.trimmed().left(kMaxFontName).trimmed();
    return family.isEmpty() ? QStringLiteral("Sans Serif") : family;
}

// Returns the position of the name in the font table, adding it if new. Entries are never removed
// or moved, since \f numbers already in the body refer to them.
int Writer::fontIndex(const QString &family)
{
    const qsizetype i = m_fonts.indexOf(family);
    if (i >= 0)
        return int(i);
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

// Returns a number counted from 1, because entry 0 of the file's colour table is the empty one
// that stands for the reader's default. Alpha is forced to opaque, so colours that differ only in
// transparency share an entry.
int Writer::colorIndex(const QColor &color)
{
    const QRgb rgb = color.rgb() | 0xff000000;
    const qsizetype i = m_colors.indexOf(rgb);
    if (i >= 0)
        return int(i) + 1;
    m_colors.append(rgb);
    return int(m_colors.size());
}

// The result is also the key by which writeBlock() decides whether two neighbouring fragments can
// share a group, so equal formats must give equal bytes.
QByteArray Writer::runControls(const QTextCharFormat &f)
{
    QByteArray c;
    appendControl(c, "f", fontIndex(familyOf(f)));
    double size = f.fontPointSize();
    // The size is 0 when the format sets none, and the default font's is -1 when it was set in
    // pixels; 12 points is the last resort.
    if (size <= 0)
        size = m_doc->defaultFont().pointSizeF();
    if (size <= 0)
        size = 12;
    // \fs counts half points, so 10.5 points are written as 21.
    appendControl(c, "fs", std::clamp(qRound(size * 2), 2, 3276));
    if (f.fontWeight() >= QFont::DemiBold)
        c += "\\b";
    if (f.fontItalic())
        c += "\\i";
    if (f.fontUnderline())
        c += "\\ul";
    if (f.fontStrikeOut())
        c += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        c += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        c += "\\sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        appendControl(c, "cf", colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        appendControl(c, "highlight", colorIndex(f.background().color()));
    return c;
}

// Appends a complete \pict group to `out`, or returns false and leaves it untouched: every check
// comes before the first append.
bool Writer::pictureOf(const QTextImageFormat &f, QByteArray *out) const
{
    const QVariant resource = m_doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
    QByteArray data;
    QSize pixels;
    QImage image;
    if (resource.userType() == QMetaType::QByteArray) {
        // Bytes whose size RtfPicture can tell are passed on as they are, without encoding them
        // anew. Others are decoded by QImage and stored as PNG below.
        const QByteArray bytes = resource.toByteArray();
        pixels = RtfPicture::size(bytes);
        if (pixels.isValid())
            data = bytes;
        else
            image.loadFromData(bytes);
    } else if (resource.userType() == QMetaType::QImage) {
        image = resource.value<QImage>();
    } else if (resource.userType() == QMetaType::QPixmap) {
        image = resource.value<QPixmap>().toImage();
    }
    if (data.isEmpty()) {
        if (image.isNull())
            return false;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        pixels = image.size();
    }
    if (pixels.isEmpty())
        return false;

    // The size shown may differ from the pixel size. With only a width given the height follows in
    // proportion: a 200 by 100 picture at width 50 becomes 25 high.
    double width = f.width() > 0 ? f.width() : pixels.width();
    double height = f.height() > 0 ? f.height()
                  : f.width() > 0 ? pixels.height() * width / pixels.width()
                                  : pixels.height();
    width = std::clamp(width, 1.0, 100000.0);
    height = std::clamp(height, 1.0, 100000.0);

    QByteArray &o = *out;
    o += RtfPicture::isJpeg(data) ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    appendControl(o, "picw", pixels.width());
    appendControl(o, "pich", pixels.height());
    appendControl(o, "picwgoal", twips(width, 0));
    appendControl(o, "pichgoal", twips(height, 0));
    // 64 bytes make a line of 128 hex digits; readers skip the line breaks between them. The last
    // line may be shorter.
    for (qsizetype i = 0; i < data.size(); i += 64) {
        o += '\n';
        o += data.mid(i, 64).toHex();
    }
    o += "}";
    return true;
}

void Writer::closeRun()
{
    if (m_runOpen)
        m_body += '}';
    m_runOpen = false;
}

// The run goes first, as it lies inside the field's result group. The two braces then close that
// group and the field itself. Does nothing when neither is open.
void Writer::closeField()
{
    closeRun();
    if (m_fieldOpen)
        m_body += "}}";
    m_fieldOpen = false;
}

void Writer::writeParagraphControls(const QTextBlock &block)
{
    const QTextBlockFormat bf = block.blockFormat();
    const QTextList *list = block.textList();
    const Marker marker = markerOf(list);
    QByteArray &o = m_body;

    // A list's own indent counts only if a marker is written. With an indent width of 40 pixels, a
    // list indent of 1 and no margin, the result is 40 pixels, or 600 twips.
    double left = bf.leftMargin() + bf.indent() * m_doc->indentWidth();
    if (marker != Marker::None)
        left += list->format().indent() * m_doc->indentWidth();
    const int li = twips(left);
    // The marker hangs back by at most 360 twips and never past the page margin: li 600 gives
    // -360, li 200 gives -200, a negative li gives 0. A list item's own text indent is not used.
    const int fi = marker != Marker::None ? -std::clamp(li, 0, kHangingIndent) : twips(bf.textIndent());

    // The old form comes in two parts: \pntext holds the marker as plain text for readers without
    // numbering, and the \pn group describes it for those that number by themselves.
    if (marker == Marker::Bullet) {
        o += "{\\pntext";
        appendControl(o, "f", m_symbolFont);
        o += "\\'b7\\tab}{\\*\\pn\\pnlvlblt";
        appendControl(o, "pnf", m_symbolFont);
        o += "\\pnindent0{\\pntxtb\\'b7}}";
    } else if (marker == Marker::Number) {
        const QTextListFormat lf = list->format();
        o += "{\\pntext ";
        // A list not seen before starts from the hash's default of 0, so its first item gets 1, in
        // step with \pnstart1 below.
        const int number = ++m_itemCounts[list];
        appendEscaped(o, RtfListMarker::text(lf.style(), number, lf.numberPrefix(), lf.numberSuffix()));
        o += "\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1";
        o += numberingWord(lf.style());
        QByteArray prefix;
        appendEscaped(prefix, lf.numberPrefix());
        if (!prefix.isEmpty())
            o += "{\\pntxtb " + prefix + '}';
        QByteArray suffix;
        appendEscaped(suffix, lf.numberSuffix());
        if (!suffix.isEmpty())
            o += "{\\pntxta " + suffix + '}';
        o += '}';
    }
    if (marker == Marker::None) {
        // A plain paragraph ends the nesting, so a new list after it starts as an outermost one
        // however far it is indented.
        m_nesting.clear();
    } else {
        int ls = 0;
        const int level = listTableLevel(list, li, &ls);
        // With 0 the paragraph has no place in the list table and relies on the old form written
        // above.
        if (ls > 0) {
            appendControl(o, "ls", ls);
            appendControl(o, "ilvl", level);
        }
    }

    const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        o += "\\qc";
    else if (align & Qt::AlignJustify)
        o += "\\qj";
    else if (align & Qt::AlignRight)
        o += "\\qr";
    // Zero values can be left out here and below because the \pard before them has already reset
    // the paragraph.
    if (fi)
        appendControl(o, "fi", fi);
    if (li)
        appendControl(o, "li", li);
    if (const int ri = twips(bf.rightMargin()))
        appendControl(o, "ri", ri);
    if (const int sb = twips(bf.topMargin(), 0))
        appendControl(o, "sb", sb);
    if (const int sa = twips(bf.bottomMargin(), 0))
        appendControl(o, "sa", sa);
    if (bf.hasProperty(QTextFormat::LineHeight)) {
        const double height = bf.lineHeight();
        switch (bf.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // With \slmult1, 240 stands for single spacing: 150 percent gives 360, while 100
            // percent gives 240 and is left out as the default.
            if (const int sl = int(std::clamp<double>(qRound(height * 2.4), 0, 2400)); sl > 0 && sl != 240) {
                appendControl(o, "sl", sl);
                o += "\\slmult1";
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            if (const int sl = twips(height, 0)) {
                appendControl(o, "sl", sl);
                o += "\\slmult0";
            }
            break;
        case QTextBlockFormat::FixedHeight:
            if (const int sl = twips(height, 0)) {
                // The sign carries the meaning: a negative \sl is an exact height, a positive one
                // a minimum. A fixed 20 pixels becomes -300.
                appendControl(o, "sl", -sl);
                o += "\\slmult0";
            }
            break;
        default:
            break;
        }
    }
}

// Returns the \ilvl of a list and sets `ls` to its entry number, or to 0 if it stays out of the
// table. If the first list stands at 600 twips and a second at 1200 follows it, they get \ls1
// \ilvl0 and \ls1 \ilvl1. Also brings m_nesting up to date, so it must be called for the items in
// document order.
int Writer::listTableLevel(const QTextList *list, int li, int *ls)
{
    qsizetype position = -1;
    for (qsizetype i = 0; i < m_nesting.size(); ++i) {
        if (m_nesting[i].list == list) {
            position = i;
            // Back in an outer list: those nested in it have ended.
            m_nesting.resize(i + 1);
            break;
        }
    }
    if (position < 0) {
        // A list indented further than the one before it is nested in it.
        while (!m_nesting.isEmpty() && m_nesting.last().li >= li)
            m_nesting.removeLast();
        // Equal indents are siblings, not parent and child. After lists at 600 and 1200, a new one
        // at 600 removes both and lands at position 0, which opens a new entry.
        position = m_nesting.size();
        m_nesting.append({list, li});
    }
    // A list keeps the entry and level of its first item, wherever it goes on.
    const auto known = m_placeOf.constFind(list);
    // Checked only now, after m_nesting was updated, because later lists look for their parent
    // there even when this one is already placed.
    if (known != m_placeOf.constEnd()) {
        *ls = known->first;
        return known->second;
    }

    const QTextListFormat lf = list->format();
    Level look{markerOf(list), lf.style(), lf.numberPrefix(), lf.numberSuffix(), li};
    // listTables() counts the characters of prefix and suffix, so those appendEscaped() would
    // leave out must go first or the count would be too high.
    look.prefix.removeIf([](QChar c) { return isDropped(c.unicode()); });
    look.suffix.removeIf([](QChar c) { return isDropped(c.unicode()); });
    int entry = 0;
    int level = 0;
    if (position == 0) {
        m_listEntries.append(QList<Level>());
        entry = int(m_listEntries.size());
    } else {
        // The parent has its place already, since each list is recorded in the same call that adds
        // it to the nesting. If the parent stayed out of the table its entry is 0, and so the
        // nested list stays out too.
        const QPair<int, int> parent = m_placeOf.value(m_nesting[position - 1].list);
        entry = parent.first;
        level = parent.second + 1;
    }
    // Lists the table cannot hold keep the old form alone: nine levels at most, no ';'
    // in a level text (some readers end it there), one look per level of an entry.
    *ls = 0;
    if (entry > 0 && level < 9 && !look.prefix.contains(u';') && !look.suffix.contains(u';')) {
        QList<Level> &levels = m_listEntries[entry - 1];
        // The first list to reach a level sets its look. A later one at the same level joins if it
        // looks alike; otherwise, say 'a)' after '1.', it keeps `ls` at 0.
        if (level == levels.size())
            levels.append(look);
        if (level < levels.size() && levels[level].sameLook(look))
            *ls = entry;
    }
    m_placeOf.insert(list, {*ls, level});
    return level;
}

QByteArray Writer::listTables() const
{
    // Also true when there are no entries at all. Entries stay empty when their outermost list was
    // refused above.
    if (std::all_of(m_listEntries.begin(), m_listEntries.end(), [](const QList<Level> &levels) { return levels.isEmpty(); }))
        return {};
    QByteArray out = "{\\*\\listtable";
    for (qsizetype n = 0; n < m_listEntries.size(); ++n) {
        // Skipped, but its number is not reused: \ls in the body is the position plus one, and
        // closing the gap would shift all later entries.
        if (m_listEntries[n].isEmpty())
            continue;
        out += "\n{\\list";
        appendControl(out, "listtemplateid", int(n + 1));
        if (m_listEntries[n].size() == 1)
            out += "\\listsimple";
        for (qsizetype k = 0; k < m_listEntries[n].size(); ++k) {
            const Level &level = m_listEntries[n][k];
            out += "{\\listlevel";
            const int nfc = level.marker == Marker::Bullet ? 23 : levelNfc(level.style);
            appendControl(out, "levelnfc", nfc);
            appendControl(out, "levelnfcn", nfc);
            out += "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext";
            if (level.marker == Marker::Bullet) {
                // One character, U+F0B7 as a signed number, and an empty \levelnumbers because a
                // bullet has no number to fill in.
                out += "\\'01\\u-3913 ?;}{\\levelnumbers;}";
                appendControl(out, "f", m_symbolFont);
            } else {
                // A count of characters, then the text with this level's number as \'0k.
                QByteArray text;
                appendEscaped(text, level.prefix);
                // One digit is enough, since listTableLevel() admits only levels 0 to 8.
                text += "\\'0" + QByteArray::number(k);
                appendEscaped(text, level.suffix);
                // The number's placeholder counts as one character. Prefix '(' and suffix ')' on
                // level 0 give length 3 and the text \'03(\'00), and \levelnumbers is \'02 because
                // the placeholder is the second character.
                const qsizetype length = level.prefix.size() + 1 + level.suffix.size();
                out += "\\'" + QByteArray::number(int(length), 16).rightJustified(2, '0') + text + ";}{\\levelnumbers\\'"
                     + QByteArray::number(int(level.prefix.size() + 1), 16).rightJustified(2, '0') + ";}";
            }
            // The same rule as in writeParagraphControls(), so that the level and its paragraphs
            // hang alike.
            appendControl(out, "fi", -std::clamp(level.li, 0, kHangingIndent));
            appendControl(out, "li", level.li);
            out += '}';
        }
        out += "{\\listname ;}";
        appendControl(out, "listid", int(n + 1));
        out += '}';
    }
    out += "}\n{\\*\\listoverridetable";
    for (qsizetype n = 0; n < m_listEntries.size(); ++n) {
        if (m_listEntries[n].isEmpty())
            continue;
        out += "{\\listoverride";
        // The same id as in the list table ties \ls to its \list.
        appendControl(out, "listid", int(n + 1));
        out += "\\listoverridecount0";
        appendControl(out, "ls", int(n + 1));
        out += '}';
    }
    out += "}\n";
    return out;
}

// Writes one paragraph, from its reset to `end`, which is \par or, for the last one in a cell,
// \cell. Links and runs are closed before `end`, so no group reaches into the next paragraph.
void Writer::writeBlock(const QTextBlock &block, bool inTable, const char *end)
{
    // \intbl must come after \pard, which would clear it.
    m_body += inTable ? "\\pard\\intbl" : "\\pard";
    writeParagraphControls(block);
    QString href;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat f = fragment.charFormat();
        QByteArray piece;
        if (f.isImageFormat()) {
            QByteArray picture;
            if (!pictureOf(f.toImageFormat(), &picture))
                continue;
            // Equal images side by side form a single fragment whose length is their number.
            for (qsizetype i = 0; i < fragment.length(); ++i)
                piece += picture;
        } else {
            appendEscaped(piece, fragment.text());
        }
        if (piece.isEmpty())
            continue; // an empty run or link would not read back

        QString link = f.isAnchor() ? f.anchorHref() : QString();
        link.removeIf([](QChar c) { return isDropped(c.unicode()); });
        // Neighbouring fragments with the same address stay in one field, so a bold word does not
        // split a link. Where a link ends, the empty address differs from `href` and closes it.
        if (link != href || (!link.isEmpty() && !m_fieldOpen)) {
            closeField();
            href = link;
            if (!href.isEmpty()) {
                // Readers differ on \" inside the quoted address; %22 means the same in any address.
                QString quoted;
                for (const QChar c : href) {
                    if (c == u'"') {
                        quoted += QLatin1String("%22");
                        continue;
                    }
                    // The field instruction has an escape of its own, and appendEscaped() then
                    // doubles again: one backslash in the address becomes four in the file.
                    if (c == u'\\')
                        quoted += u'\\';
                    quoted += c;
                }
                // No group inside \\fldinst: unrtf then shows the result text.
                m_body += "{\\field{\\*\\fldinst HYPERLINK \"";
                appendEscaped(m_body, quoted);
                m_body += "\"}{\\fldrslt";
                m_fieldOpen = true;
            }
        }
        if (f.isImageFormat()) {
            // A picture stands outside the run groups but may still lie inside a link's field.
            closeRun();
            m_body += piece;
            continue;
        }
        const QByteArray controls = runControls(f);
        // m_runOpen must be asked first, because after a picture or a link the remembered controls
        // may equal the new ones although their group is closed.
        if (!m_runOpen || controls != m_runControls) {
            closeRun();
            m_body += '{';
            m_body += controls;
            m_body += ' ';
            m_runControls = controls;
            m_runOpen = true;
        }
        m_body += piece;
    }
    closeField();
    m_body += end;
}

void Writer::writeFrame(const QTextFrame *frame)
{
    // A table is also a frame, so the cast is tried first. Other frames are read out in place and
    // only their text is kept, without the frame's own format.
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
            writeTable(table);
        else if (it.currentFrame())
            writeFrame(it.currentFrame());
        else
            writeBlock(it.currentBlock());
    }
}

namespace {

// Blocks of a cell, frames inside it (a table in a table) read out flat.
void collectBlocks(QTextFrame::iterator it, const QTextFrame::iterator &end, QList<QTextBlock> &blocks)
{
    // The nested call appends to the same list, so the text of an inner table keeps its place in
    // reading order.
    for (; it != end && !it.atEnd(); ++it) {
        if (it.currentFrame())
            collectBlocks(it.currentFrame()->begin(), it.currentFrame()->end(), blocks);
        else
            blocks.append(it.currentBlock());
    }
}

} // namespace

void Writer::writeCell(const QTextTableCell &cell)
{
    QList<QTextBlock> blocks;
    collectBlocks(cell.begin(), cell.end(), blocks);
    if (blocks.isEmpty()) {
        // An empty cell still needs its \cell, or the cells after it would move one column to the
        // left.
        m_body += "\\pard\\intbl\\cell\n";
        return;
    }
    // \cell ends the last paragraph by itself; a \par before it would add an empty line to the
    // cell.
    for (qsizetype i = 0; i < blocks.size(); ++i)
        writeBlock(blocks[i], true, i + 1 == blocks.size() ? "\\cell\n" : "\\par\n");
}

void Writer::writeTable(const QTextTable *table)
{
    // Widths as word processors lay a table out: fixed ones as they are, shares of
    // a 6.5 inch text width for the others.
    constexpr int kTextWidth = 9360;
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    QList<int> widths(columns, 0);
    int fixed = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        // The lower bounds here and for percentages keep these widths above 0, which leaves 0 free
        // to mean a column without a width yet.
        if (length.type() == QTextLength::FixedLength)
            widths[c] = twips(length.rawValue(), 15);
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = int(std::clamp(length.rawValue(), 1.0, 100.0) * kTextWidth / 100);
        if (widths[c] > 0)
            fixed += widths[c];
        else
            ++open;
    }
    // Open columns share what is left, with at least 360 twips each: 3000 fixed and two open give
    // 3180 each, 9000 fixed give 360 each. A width of 0 implies that `open` is at least 1, so the
    // division holds.
    for (int &width : widths) {
        if (width == 0)
            width = std::max(kTextWidth - fixed, 360 * open) / open;
    }
    const int border = format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : twips(format.border(), 0);
    // Built once and repeated before each row, since every RTF row carries its own definition.
    QByteArray row = "\\trowd";
    appendControl(row, "trgaph", twips(format.cellPadding(), 0));
    row += "\\trleft0";
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        if (border > 0) {
            for (const char *side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
                row += side;
                row += "\\brdrs";
                appendControl(row, "brdrw", std::min(border, 150));
            }
        }
        // \cellx is the right edge measured from the table's left, not a width: 3000, 3180 and
        // 3180 become 3000, 6180 and 9360.
        right = std::min(right + widths[c], kMaxTwips);
        appendControl(row, "cellx", right);
    }
    row += '\n';
    for (int r = 0; r < table->rows(); ++r) {
        m_body += row;
        // Each pass writes exactly one \cell, matching the number of \cellx in the row definition.
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A merged cell's text stands in its first place; the others are empty.
            if (cell.row() != r || cell.column() != c)
                m_body += "\\pard\\intbl\\cell\n";
            else
                writeCell(cell);
        }
        m_body += "\\row\n";
    }
    // Lists do not go on across a table.
    m_nesting.clear();
}

// Goes over the document twice: first for fonts and bullets, then for the body. The header comes
// after both, as it needs the finished tables.
QByteArray Writer::write()
{
    // Fonts first, in order of use, so that \deff0 names a text font, never Symbol.
    bool bullets = false;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        bullets = bullets || markerOf(block.textList()) == Marker::Bullet;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid() && !it.fragment().charFormat().isImageFormat())
                fontIndex(familyOf(it.fragment().charFormat()));
        }
    }
    // A document without text still needs an entry for \deff0 to name.
    if (m_fonts.isEmpty())
        fontIndex(familyOf(QTextCharFormat()));
    if (bullets)
        m_symbolFont = fontIndex(QStringLiteral("Symbol"));

    // Must run before the header is put together, because it fills m_colors and m_listEntries.
    writeFrame(m_doc->rootFrame());

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out += '{';
        appendControl(out, "f", int(i));
        out += i == m_symbolFont ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset0 ";
        appendEscaped(out, m_fonts[i]);
        out += ";}";
    }
    // The bare semicolon is entry 0, which is why colorIndex() counts from 1.
    out += "}\n{\\colortbl;";
    for (const QRgb rgb : std::as_const(m_colors)) {
        appendControl(out, "red", qRed(rgb));
        appendControl(out, "green", qGreen(rgb));
        appendControl(out, "blue", qBlue(rgb));
        out += ';';
    }
    out += "}\n";
    out += listTables();
    out += m_body;
    out += "}\n";
    return out;
}

} // namespace

// `doc` must not be null. It is only read, and each call has its own Writer, so no state passes
// from one call to the next.
QByteArray RtfWriter::write(const QTextDocument *doc)
{
    return Writer(doc).write();
}
