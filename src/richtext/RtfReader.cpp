/*
 * Fills a QTextDocument from bytes, either as plain text or, when they start as RTF, through a
 * Parser that walks them once. Each open group has a State on a stack, and its destination decides
 * where text goes. Raw bytes gather in m_bytes, flushBytes decodes them, appendText routes the
 * result, and flushRun inserts document text one format at a time. Pending bytes and runs must
 * therefore be flushed before a font, destination or cursor position changes. Paragraph formats,
 * lists and tables are settled when a paragraph, cell or row ends.
 */
#include "richtext/RtfReader.h"

#include "richtext/RtfCodePage.h"
#include "richtext/RtfListMarker.h"
#include "richtext/RtfPicture.h"
#include "core/TextCodec.h"

#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Bounds on what the bytes may make us hold.
constexpr int kMaxDepth = 1000;
constexpr int kMaxWordLength = 32;
// Further digits are read past but not counted. Ten digits fit a qint64, which is then clamped to
// the range of int.
constexpr int kMaxParamDigits = 10;
constexpr int kMaxFonts = 4096;
constexpr int kMaxColors = 4096;
constexpr int kMaxLists = 4096;
constexpr int kMaxLevels = 9;
constexpr int kMaxOpenLists = 16;    // interleaved lists of one kind
constexpr int kMaxShortText = 256;      // font names, list marker texts
constexpr int kMaxAffix = 64;           // text before and after a list number
constexpr int kMaxFieldInstruction = 8192;
constexpr qsizetype kMaxPictureBytes = 64 * 1024 * 1024;
constexpr int kMaxTwips = 31680 * 10;   // far beyond any page
// An inch is 1440 twips and is taken as 96 pixels: 1440 / 96 = 15.
constexpr double kTwipsPerPixel = 15.0;
constexpr int kMaxLineMultiple = 10;     // proportional line spacing, in lines
constexpr int kMaxTableColumns = 63;     // as word processors allow
constexpr int kMaxTableRows = 2000;      // per table; further rows go on in a table of their own

// Says where the text of a group goes. A group inherits the value of its parent, and closeGroup
// compares the two to see whether a destination ends there.
enum class Dest : quint8 {
    Text, Skip, FontTable, ColorTable, FieldInst, Picture, Pn, PnBefore, PnAfter, PnText,
    ListTable, List, ListLevel, LevelText, OverrideTable, Override, Object,
};

enum class ListKind : quint8 { None, Bullet, Decimal, LowerRoman, UpperRoman, LowerAlpha, UpperAlpha };

// The defaults are what \plain returns to, apart from the font, which then comes from \deff; 24
// half-points are 12 points. appendText compares whole records to see whether a run goes on, so a
// new property needs a member here to start a new run.
struct CharProps
{
    int font = -1;
    int halfPoints = 24;
    int fg = 0;
    int bg = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    qint8 vertical = 0; // -1 sub, 1 super
    bool operator==(const CharProps &) const = default;
};

// In "(b)" the prefix is "(" and the suffix ")"; the number itself comes from the kind and the
// item's place in its list.
struct ListStyle
{
    ListKind kind = ListKind::None;
    QString prefix;
    QString suffix;
};

// \pard puts all of this back to the defaults, list and table membership included. An align of -1
// means that no alignment was given, so the block format gets none.
struct ParaProps
{
    int align = -1;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
    int sl = 0;          // 0 single; > 0 at least, < 0 exactly, in twips; with slmult, 240ths of a line
    bool slMult = false;
    ListStyle pn;
    int pnLevel = 0;
    int ls = 0;
    int ilvl = 0;
    bool inTable = false;
};

// Copied whole at "{" and dropped at "}", which is how formatting set within a group ends with it.
// Anything that must outlast its group belongs in Parser instead.
struct State
{
    Dest dest = Dest::Text;
    int uc = 1;
    CharProps ch;
    ParaProps para;
    QString href;
};

// A code page of 0 means that the font names none we can read; text in it then uses the document's
// code page.
struct FontDef
{
    QString name;
    int codePage = 0;
};

// One value may stand for several words: \sect and \page act as \par, and every underline style is
// plain underline.
enum class Kw : quint8 {
    // destinations
    Rtf, FontTable, ColorTable, Stylesheet, SkipDest, Field, FldInst, FldRslt, Pict, ShpPict,
    NonShpPict, Object, Result, LostDest, OtherBlip, Pn, PnTxtA, PnTxtB, PnText, ListTable, ListOverrideTable,
    List, ListLevel, LevelText, ListOverride,
    // document
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    // font and colour tables
    F, FCharset, Cpg, Red, Green, Blue,
    // characters
    Plain, B, I, Ul, UlNone, Strike, Fs, Cf, Highlight, Cb, Super, Sub, NoSupSub, Up, Dn, V,
    // paragraphs
    Pard, Par, Line, Tab, Cell, Row, InTbl, Itap, Trowd, Cellx, TrGaph, TrLeft, ClBorder, BorderWidth,
    BorderNone, BorderStyle, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Ls, Ilvl,
    // old-style numbering
    PnLvlBlt, PnLvlBody, PnLvlCont, PnLvl, PnDec, PnLcrm, PnUcrm, PnLcltr, PnUcltr,
    // list table
    ListId, LevelNfc,
    // pictures
    PngBlip, JpegBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    Symbol,
};

// The meaning of symbol depends on kw: the character itself for Symbol, an index into
// kLostDestinations for LostDest, and one into kOtherPictures for OtherBlip.
struct KwEntry
{
    Kw kw;
    char16_t symbol = 0;
};

// Built on first use and shared by later parsers. The keys are views of string literals, so
// nothing has to keep them alive; a key made from a temporary string would dangle. Lookup is
// case-sensitive.
const std::unordered_map<std::string_view, KwEntry> &keywords()
{
    static const std::unordered_map<std::string_view, KwEntry> table = [] {
        std::unordered_map<std::string_view, KwEntry> t = {
            {"rtf", {Kw::Rtf}}, {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}},
            {"stylesheet", {Kw::Stylesheet}}, {"field", {Kw::Field}}, {"fldinst", {Kw::FldInst}},
            {"fldrslt", {Kw::FldRslt}}, {"pict", {Kw::Pict}}, {"shppict", {Kw::ShpPict}},
            {"nonshppict", {Kw::NonShpPict}}, {"object", {Kw::Object}}, {"result", {Kw::Result}},
            {"pn", {Kw::Pn}}, {"pntxta", {Kw::PnTxtA}}, {"pntxtb", {Kw::PnTxtB}},
            {"pntext", {Kw::PnText}}, {"listtext", {Kw::PnText}}, {"listtable", {Kw::ListTable}},
            {"listoverridetable", {Kw::ListOverrideTable}}, {"list", {Kw::List}},
            {"listlevel", {Kw::ListLevel}}, {"leveltext", {Kw::LevelText}},
            {"listoverride", {Kw::ListOverride}},
            {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}},
            {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}}, {"uc", {Kw::Uc}}, {"u", {Kw::U}},
            {"bin", {Kw::Bin}}, {"f", {Kw::F}}, {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
            {"plain", {Kw::Plain}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"ul", {Kw::Ul}},
            {"uld", {Kw::Ul}}, {"uldb", {Kw::Ul}}, {"uldash", {Kw::Ul}}, {"uldashd", {Kw::Ul}},
            {"uldashdd", {Kw::Ul}}, {"ulth", {Kw::Ul}}, {"ulw", {Kw::Ul}}, {"ulwave", {Kw::Ul}},
            {"ulnone", {Kw::UlNone}}, {"strike", {Kw::Strike}}, {"striked", {Kw::Strike}},
            {"fs", {Kw::Fs}}, {"cf", {Kw::Cf}}, {"highlight", {Kw::Highlight}}, {"cb", {Kw::Cb}},
            {"chcbpat", {Kw::Cb}}, {"super", {Kw::Super}}, {"sub", {Kw::Sub}},
            {"nosupersub", {Kw::NoSupSub}}, {"up", {Kw::Up}}, {"dn", {Kw::Dn}}, {"v", {Kw::V}},
            {"pard", {Kw::Pard}}, {"par", {Kw::Par}}, {"sect", {Kw::Par}}, {"page", {Kw::Par}},
            {"row", {Kw::Row}}, {"nestrow", {Kw::Par}}, {"line", {Kw::Line}}, {"tab", {Kw::Tab}},
            {"cell", {Kw::Cell}}, {"nestcell", {Kw::Tab}}, {"intbl", {Kw::InTbl}}, {"itap", {Kw::Itap}},
            {"trowd", {Kw::Trowd}}, {"cellx", {Kw::Cellx}}, {"trgaph", {Kw::TrGaph}}, {"trleft", {Kw::TrLeft}},
            {"clbrdrt", {Kw::ClBorder}}, {"clbrdrl", {Kw::ClBorder}}, {"clbrdrb", {Kw::ClBorder}},
            {"clbrdrr", {Kw::ClBorder}}, {"brdrw", {Kw::BorderWidth}}, {"brdrnil", {Kw::BorderNone}},
            {"brdrnone", {Kw::BorderNone}}, {"brdrs", {Kw::BorderStyle}}, {"brdrth", {Kw::BorderStyle}},
            {"brdrsh", {Kw::BorderStyle}}, {"brdrdb", {Kw::BorderStyle}}, {"brdrdot", {Kw::BorderStyle}},
            {"brdrdash", {Kw::BorderStyle}}, {"brdrhair", {Kw::BorderStyle}},
            {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}}, {"qr", {Kw::Qr}}, {"qj", {Kw::Qj}},
            {"li", {Kw::Li}}, {"ri", {Kw::Ri}}, {"fi", {Kw::Fi}}, {"sb", {Kw::Sb}}, {"sa", {Kw::Sa}},
            {"sl", {Kw::Sl}}, {"slmult", {Kw::SlMult}},
            {"ls", {Kw::Ls}}, {"ilvl", {Kw::Ilvl}},
            {"pnlvlblt", {Kw::PnLvlBlt}}, {"pnlvlbody", {Kw::PnLvlBody}},
            {"pnlvlcont", {Kw::PnLvlCont}}, {"pnlvl", {Kw::PnLvl}}, {"pndec", {Kw::PnDec}},
            {"pnlcrm", {Kw::PnLcrm}}, {"pnucrm", {Kw::PnUcrm}}, {"pnlcltr", {Kw::PnLcltr}},
            {"pnucltr", {Kw::PnUcltr}}, {"listid", {Kw::ListId}}, {"levelnfc", {Kw::LevelNfc}},
            {"levelnfcn", {Kw::LevelNfc}},
            {"pngblip", {Kw::PngBlip}}, {"jpegblip", {Kw::JpegBlip}}, {"picw", {Kw::PicW}},
            {"pich", {Kw::PicH}}, {"picwgoal", {Kw::PicWGoal}}, {"pichgoal", {Kw::PicHGoal}},
            {"picscalex", {Kw::PicScaleX}}, {"picscaley", {Kw::PicScaleY}},
            {"emdash", {Kw::Symbol, 0x2014}}, {"endash", {Kw::Symbol, 0x2013}},
            {"bullet", {Kw::Symbol, 0x2022}}, {"lquote", {Kw::Symbol, 0x2018}},
            {"rquote", {Kw::Symbol, 0x2019}}, {"ldblquote", {Kw::Symbol, 0x201C}},
            {"rdblquote", {Kw::Symbol, 0x201D}}, {"emspace", {Kw::Symbol, 0x2003}},
            {"enspace", {Kw::Symbol, 0x2002}}, {"qmspace", {Kw::Symbol, 0x2005}},
            {"zwj", {Kw::Symbol, 0x200D}}, {"zwnj", {Kw::Symbol, 0x200C}},
            {"zwbo", {Kw::Symbol, 0x200B}}, {"ltrmark", {Kw::Symbol, 0x200E}},
            {"rtlmark", {Kw::Symbol, 0x200F}},
        };
        // Destinations that hold no text of the document.
        // Destinations of the document's content that a note cannot hold: reading skips
        // them and says so (the symbol holds the index of their name in lostNames()).
        const std::pair<const char *, char16_t> lost[] = {
            {"header", 0}, {"headerl", 0}, {"headerr", 0}, {"headerf", 0}, {"footer", 0}, {"footerl", 0},
            {"footerr", 0}, {"footerf", 0}, {"footnote", 1}, {"annotation", 2}, {"shp", 3}, {"do", 3},
        };
        for (const auto &[name, index] : lost)
            t.emplace(name, KwEntry{Kw::LostDest, index});
        const std::pair<const char *, char16_t> blips[] = {
            {"wmetafile", 0}, {"emfblip", 1}, {"dibitmap", 2}, {"wbitmap", 2}, {"macpict", 3}, {"pmmetafile", 4},
        };
        for (const auto &[name, index] : blips)
            t.emplace(name, KwEntry{Kw::OtherBlip, index});
        for (const char *name : {"info",
                                 "themedata", "colorschememapping", "latentstyles", "datastore",
                                 "xmlnstbl", "revtbl", "rsidtbl", "generator", "userprops",
                                 "template", "docvar", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
                                 "aftnsepc", "aftncn", "pnseclvl", "objdata", "objclass",
                                 "objname", "shpinst", "shprslt", "shptxt", "pgdsctbl",
                                 "upr", "fchars", "lchars", "protusertbl", "bkmkstart",
                                 "bkmkend", "xe", "tc", "txe", "rxe", "listpicture",
                                 "levelnumbers", "listname", "mmathPr", "passwordhash",
                                 "wgrffmtfilter", "panose", "falt", "blipuid", "picprop",
                                 "comment", "title", "subject", "author", "operator",
                                 "keywords", "doccomm", "company", "category", "manager"})
            t.emplace(name, KwEntry{Kw::SkipDest});
        return t;
    }();
    return table;
}

// The order is bound to the indices given in keywords(): \footnote carries 1 and so reports
// "footnotes". A new name goes at the end or shifts those numbers.
const char *const kLostDestinations[] = {"headers and footers", "footnotes", "comments", "drawing objects"};
const char *const kOtherPictures[] = {"Windows Metafile", "Enhanced Metafile", "Windows bitmap", "Macintosh PICT",
                                      "OS/2 metafile"};

// Control characters, and those that would break paragraphs or objects the
// document keeps apart: no note holds them and RTF has no form for them.
bool isDropped(char16_t c)
{
    // QTextDocument uses U+FDD0, U+FDD1 and U+FFFC itself, for frame bounds and inline objects.
    // U+2028 passes, because \line is stored as that character.
    return (c < 0x20 && c != u'\t') || c == 0x7F || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Holds only for characters that isHexDigit accepts. Setting bit 0x20 lowers a letter: "F" becomes
// "f", which gives 15.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// One field argument: quoted (backslash escapes the next character) or up to a space.
QString takeFieldArgument(QStringView text, qsizetype &pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    QString arg;
    if (pos < text.size() && text[pos] == u'"') {
        ++pos;
        while (pos < text.size() && text[pos] != u'"') {
            if (text[pos] == u'\\' && pos + 1 < text.size())
                ++pos;
            arg.append(text[pos++]);
        }
        // Steps over the closing quote. When there is none, pos ends one past the size, so callers
        // must test it with < or >=, not for equality.
        ++pos;
    } else {
        // Outside quotes only a doubled backslash is reduced to one; a single one is kept as it
        // stands.
        while (pos < text.size() && !text[pos].isSpace()) {
            if (text[pos] == u'\\' && pos + 1 < text.size() && text[pos + 1] == u'\\')
                ++pos;
            arg.append(text[pos++]);
        }
    }
    return arg;
}

// The link of a HYPERLINK field, or an empty string for any other field.
QString hyperlinkTarget(const QString &instruction)
{
    const QStringView text(instruction);
    qsizetype pos = 0;
    const QString name = takeFieldArgument(text, pos);
    // The instruction HYPERLINK "page" \l "top" gives page#top, and one with only the \l part
    // gives #top.
    if (name.compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString url;
    QString bookmark;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos].isSpace())
            ++pos;
        if (pos >= text.size())
            break;
        // A backslash followed by anything but another backslash starts a switch. The arguments of
        // \o and \t are read and thrown away, or they would pass for the address; other switches
        // are taken to have none.
        if (text[pos] == u'\\' && pos + 1 < text.size() && text[pos + 1] != u'\\') {
            const QChar sw = text[pos + 1].toLower();
            pos += 2;
            if (sw == u'l')
                bookmark = takeFieldArgument(text, pos);
            else if (sw == u'o' || sw == u't')
                takeFieldArgument(text, pos);
            continue;
        }
        const QString arg = takeFieldArgument(text, pos);
        if (url.isEmpty())
            url = arg;
    }
    if (!bookmark.isEmpty())
        url += u'#' + bookmark;
    // Written so by us (and read so by others): a quote cannot stand inside the quoted address.
    url.replace(QLatin1String("%22"), QLatin1String("\""));
    url.removeIf([](QChar c) { return isDropped(c.unicode()); });
    return url;
}

// Only called for paragraphs in a list, so the default stands for bullets.
QTextListFormat::Style qtStyle(ListKind kind)
{
    switch (kind) {
    case ListKind::Decimal: return QTextListFormat::ListDecimal;
    case ListKind::LowerRoman: return QTextListFormat::ListLowerRoman;
    case ListKind::UpperRoman: return QTextListFormat::ListUpperRoman;
    case ListKind::LowerAlpha: return QTextListFormat::ListLowerAlpha;
    case ListKind::UpperAlpha: return QTextListFormat::ListUpperAlpha;
    default: return QTextListFormat::ListDisc;
    }
}

// A number format not named here still numbers its items, in decimal. 255 gives None, which leaves
// the paragraph out of any list.
ListKind kindForLevelNfc(int nfc)
{
    switch (nfc) {
    case 0: return ListKind::Decimal;
    case 1: return ListKind::UpperRoman;
    case 2: return ListKind::LowerRoman;
    case 3: return ListKind::UpperAlpha;
    case 4: return ListKind::LowerAlpha;
    case 23: return ListKind::Bullet;
    case 255: return ListKind::None;
    default: return ListKind::Decimal;
    }
}

// count is the number of items so far, so the next item shows count + 1. The list itself belongs
// to the document.
struct OpenList
{
    QTextList *list = nullptr;
    int count = 0;
};

// Good for one run. It keeps pointers into the caller's bytes and a reference to the progress
// callback, so both must outlive it.
class Parser final
{
public:
    // Without a callback the next report is set to the end of the data, a point the loop in parse
    // never handles, so an empty function is never called.
    Parser(const QByteArray &bytes, QTextDocument *doc, const RtfReader::Progress &progress)
        : m_data(bytes.constData()), m_end(bytes.constData() + bytes.size()), m_doc(doc),
          m_cursor(doc), m_begin(m_data), m_progress(progress), m_nextReport(progress ? m_data : m_end)
    {}

    void run();
    // False when groups nested deeper than the reader keeps were read flattened,
    // so what the document shows may differ from the file.
    bool complete() const { return !m_flattened && m_lost.isEmpty(); }
    // What the document does not show of the file, each kind once, in reading order.
    QStringList notKept() const
    {
        QStringList all = m_lost;
        if (m_flattened)
            all.prepend(QStringLiteral("groups nested too deeply (their text is shown without its formatting)"));
        return all;
    }

private:
    void parse();
    // Needs an open group; code that may run without one tests m_stack first.
    State &cur() { return m_stack.back(); }

    void parseControl();
    void controlWord(std::string_view word, bool hasParam, int param);
    bool enterDestination(Kw kw, char16_t symbol);
    void openGroup();
    void closeGroup();
    void textByte(char c);
    void flushBytes();
    void appendText(QStringView text);
    // Flushing first keeps the order: bytes read before this character are still waiting in
    // m_bytes.
    void appendChar(char16_t c) { flushBytes(); appendText(QStringView(&c, 1)); }
    void flushRun();
    void ensureBlock();
    void placeParagraph();
    void enterCell();
    void endCell();
    void endRow();
    void leaveTable();
    void applyRowDefinition();
    void endParagraph();
    void finishParagraph();
    void commitFont();
    void commitColor();
    void applyListStyle(ListKind kind);
    void insertPicture();
    void appendPictureHex(const char *from, const char *to);
    int codePage();
    QTextCharFormat charFormat() const;
    ListStyle listStyleOf(const ParaProps &para, QString *key) const;

    const char *m_data;
    const char *m_end;
    QTextDocument *m_doc;
    QTextCursor m_cursor;
    std::vector<State> m_stack;
    RtfCodePage m_codec;
    int m_docCodePage = RtfCodePage::Default;
    int m_deff = -1;
    // Set by \* and used up by the next control word; braces and text clear it as well.
    bool m_star = false;
    int m_ucSkip = 0;
    bool m_done = false;
    int m_excessDepth = 0;      // open groups beyond kMaxDepth, read as part of the deepest kept one
    bool m_flattened = false;
    QStringList m_lost;
    QStringList m_lostFields;   // names of fields other than links
    void lose(const QString &what)
    {
        if (!m_lost.contains(what))
            m_lost.append(what);
    }
    const char *m_begin;
    const RtfReader::Progress &m_progress;
    const char *m_nextReport; // where the reader tells its progress next

    QByteArray m_bytes;         // 8-bit text awaiting its code page
    QString m_run;              // text awaiting insertion with m_runFormat
    CharProps m_runChar;
    QString m_runHref;
    QTextCharFormat m_runFormat;
    // False until the first run starts; from then on m_runFormat matches m_runChar and m_runHref.
    bool m_runValid = false;
    bool m_pendingBlock = false; // a \par was read; its block is made when content follows

    // Tables: paragraphs marked \intbl fill the cells of m_table; \cell moves to the next cell.
    struct RowDefinition
    {
        QList<int> cellx;       // right edges, twips
        int left = 0;
        int gaph = -1;
        int border = -1;        // widest cell border, twips; -1 none given
        bool borderSide = false; // a \clbrdr word was read: \brdrw and \brdrnil apply to it
    };
    RowDefinition m_rowDef;
    QTextTable *m_table = nullptr;
    int m_tableRow = 0;
    int m_tableColumn = 0;
    bool m_inCell = false;      // the cursor stands in cell (m_tableRow, m_tableColumn)

    QHash<int, FontDef> m_fonts;
    // The number of the font entry being read, or -1 between entries.
    int m_fontIndex = -1;
    int m_fontCharset = 0;
    int m_fontCodePage = 0;
    QString m_fontName;

    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    // Tells an entry with no components, which means the default colour, from one that is black.
    bool m_colorSet = false;

    QString m_fieldInst;
    ListStyle m_pn;
    int m_pnLevel = 0;
    QString m_pnText;           // the marker of the current paragraph, as written
    // m_pnText once trimmed, kept until the paragraph it stands before is finished.
    QString m_paraMarker;

    QHash<int, QList<ListStyle>> m_lists;
    QList<ListStyle> m_listLevels;
    int m_listId = 0;
    QString m_levelText;
    QHash<int, int> m_overrides;
    int m_overrideList = 0;
    int m_overrideLs = 0;
    // Lists open since the last paragraph outside a list, by kind; the most
    // recently continued last.
    QHash<QString, QList<OpenList>> m_openLists;

    enum class Blip : quint8 { None, Png, Jpeg, Other };
    int m_otherBlip = 0;
    Blip m_blip = Blip::None;
    QByteArray m_pict;
    // The first hex digit of a byte still waiting for its second, or -1. It is a member because a
    // control word may split the pair between two calls.
    int m_pictNibble = -1;
    bool m_pictOverflow = false;
    int m_picW = 0, m_picH = 0, m_picWGoal = 0, m_picHGoal = 0, m_scaleX = 100, m_scaleY = 100;
};

void Parser::run()
{
    // One edit block: the cursor then skips laying out each line it passes.
    m_cursor.beginEditBlock();
    parse();
    m_cursor.endEditBlock();
}

void Parser::parse()
{
    // Passes over whatever stands before the first group, such as the byte order mark and the
    // blanks that isRtf allows.
    while (m_data < m_end && *m_data != '{')
        ++m_data;
    m_stack.reserve(64);
    constexpr qsizetype kReportEvery = 1024 * 1024;
    while (m_data < m_end && !m_done) {
        if (m_data >= m_nextReport) {
            m_progress(m_data - m_begin, m_end - m_begin);
            m_nextReport = m_end - m_data > kReportEvery ? m_data + kReportEvery : m_end;
        }
        const char c = *m_data;
        if (c == '{') {
            ++m_data;
            m_star = false;
            m_ucSkip = 0;
            openGroup();
        } else if (c == '}') {
            ++m_data;
            m_star = false;
            m_ucSkip = 0;
            closeGroup();
        } else if (c == '\\') {
            ++m_data;
            parseControl();
        } else if (c == '\r' || c == '\n') {
            // Line breaks in the file are layout only. They are dropped before the fallback count
            // is looked at and do not use it up.
            ++m_data;
        } else {
            m_star = false;
            if (m_ucSkip > 0) {
                --m_ucSkip;
                ++m_data;
                continue;
            }
            if (m_stack.empty()) {
                ++m_data;
                continue;
            }
            const Dest dest = cur().dest;
            if (dest == Dest::Picture) {
                // A picture's hex digits are the bulk of a file that holds one: take them whole.
                const char *start = m_data;
                while (m_data < m_end && *m_data != '\\' && *m_data != '{' && *m_data != '}')
                    ++m_data;
                appendPictureHex(start, m_data);
                continue;
            }
            if (dest == Dest::Text || dest == Dest::FieldInst) {
                // Plain runs are the bulk of a document: take them whole.
                const char *start = m_data;
                while (m_data < m_end && *m_data != '\\' && *m_data != '{' && *m_data != '}'
                       && *m_data != '\r' && *m_data != '\n')
                    ++m_data;
                if (dest == Dest::Text && cur().ch.hidden)
                    continue;
                m_bytes.append(start, m_data - start);
                if (dest == Dest::FieldInst && m_bytes.size() > kMaxFieldInstruction)
                    m_bytes.truncate(kMaxFieldInstruction);
            } else {
                ++m_data;
                textByte(c);
            }
        }
    }
    // Data that stops before its last brace still gets the properties of its last paragraph
    // applied.
    if (!m_stack.empty())
        finishParagraph();
}

void Parser::openGroup()
{
    // The waiting bytes belong to the outer group; a font change inside the new one would decode
    // them with the wrong code page.
    flushBytes();
    if (m_stack.size() >= kMaxDepth) {
        // The text still shows; only the formats and destinations of these groups are lost.
        ++m_excessDepth;
        m_flattened = true;
        return;
    }
    if (m_stack.empty())
        m_stack.emplace_back();
    else
        m_stack.push_back(m_stack.back());
}

void Parser::closeGroup()
{
    if (m_stack.empty())
        return;
    // Must come before any pop: the destination and font of the closing group decide how its last
    // bytes are decoded and where they go.
    flushBytes();
    // Groups that were never pushed are counted off first, as they are the innermost ones.
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return;
    }
    // The outermost group closes the document. The paragraph is finished while its state is still
    // on the stack, and m_done makes parse ignore whatever follows.
    if (m_stack.size() == 1) {
        finishParagraph();
        m_stack.clear();
        m_done = true;
        return;
    }
    const Dest ended = cur().dest;
    const Dest parent = m_stack[m_stack.size() - 2].dest;
    // Nothing to store here, as this was only a group inside a destination. In {\fonttbl{\f0
    // Arial;}} the inner group inherits FontTable, and its semicolon has already stored the font.
    if (ended == parent) {
        m_stack.pop_back();
        return;
    }
    switch (ended) {
    case Dest::FontTable:
        commitFont();
        break;
    case Dest::Picture:
        insertPicture();
        break;
    case Dest::Pn:
        // The numbering belongs to the paragraph around the \pn group, so the group is popped
        // first and the parent's state receives it.
        m_stack.pop_back();
        cur().para.pn = m_pn;
        cur().para.pnLevel = m_pnLevel;
        return;
    case Dest::PnText:
        // Trimmed because a tab usually follows the marker, and finishParagraph compares it with
        // trimmed text.
        m_paraMarker = m_pnText.trimmed();
        break;
    case Dest::LevelText:
        if (!m_listLevels.isEmpty()) {
            // A length byte, then the text with level placeholders \'00 to \'08.
            ListStyle &level = m_listLevels.last();
            // The first character counts the characters of the text; ';' ends the destination.
            QString text = m_levelText.mid(1);
            // For \'03(\'00); the count is 3, which cuts the text to "(", placeholder 0 and ")":
            // prefix "(" and suffix ")". A count that does not fit the text is ignored, and only
            // the semicolons are taken out.
            const int length = m_levelText.isEmpty() ? 0 : m_levelText.front().unicode();
            if (length > 0 && length <= text.size())
                text.truncate(length);
            else
                text.remove(u';');
            qsizetype placeholder = -1;
            for (qsizetype i = 0; i < text.size(); ++i) {
                // The first placeholder parts prefix from suffix. Further ones, as in a marker
                // that shows outer levels too, fall out of the suffix with the control characters.
                if (text[i].unicode() < 9) {
                    placeholder = i;
                    break;
                }
            }
            if (placeholder >= 0) {
                level.prefix = text.left(std::min<qsizetype>(placeholder, kMaxAffix));
                level.suffix = text.mid(placeholder + 1);
                level.prefix.removeIf([](QChar ch) { return isDropped(ch.unicode()); });
                level.suffix.removeIf([](QChar ch) { return isDropped(ch.unicode()); });
                level.suffix.truncate(kMaxAffix);
            }
        }
        break;
    case Dest::List:
        if (m_lists.size() < kMaxLists)
            m_lists.insert(m_listId, m_listLevels);
        break;
    case Dest::Override:
        if (m_overrides.size() < kMaxLists)
            m_overrides.insert(m_overrideLs, m_overrideList);
        break;
    default:
        break;
    }
    m_stack.pop_back();
}

// Entered just past the backslash. It reads one of three forms: a word of letters with an optional
// number, an escaped byte \'hh, or a single symbol.
void Parser::parseControl()
{
    if (m_data >= m_end)
        return;
    const char c = *m_data;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        const char *start = m_data;
        while (m_data < m_end && ((*m_data >= 'a' && *m_data <= 'z') || (*m_data >= 'A' && *m_data <= 'Z')))
            ++m_data;
        const qsizetype length = m_data - start;
        bool hasParam = false;
        bool negative = false;
        qint64 value = 0;
        // A minus belongs to the word only when a digit follows; otherwise it is text and stays
        // unread.
        if (m_data < m_end && *m_data == '-' && m_data + 1 < m_end && m_data[1] >= '0' && m_data[1] <= '9') {
            negative = true;
            ++m_data;
        }
        int digits = 0;
        while (m_data < m_end && *m_data >= '0' && *m_data <= '9') {
            if (digits < kMaxParamDigits)
                value = value * 10 + (*m_data - '0');
            ++digits;
            ++m_data;
            hasParam = true;
        }
        // One space ends the word and belongs to it; a second one is already text.
        if (m_data < m_end && *m_data == ' ')
            ++m_data;
        // The lower bound is INT_MIN + 1 so that negating a parameter cannot overflow.
        value = std::clamp<qint64>(negative ? -value : value, INT_MIN + 1, INT_MAX);
        if (length > kMaxWordLength) {
            m_star = false;
            return;
        }
        controlWord(std::string_view(start, size_t(length)), hasParam, int(value));
        return;
    }
    ++m_data;
    if (c == '\'') {
        const bool valid = m_data + 1 < m_end && isHexDigit(m_data[0]) && isHexDigit(m_data[1]);
        // A lone hex digit goes with its broken escape: \'4z shows only the z.
        if (!valid) {
            while (m_data < m_end && isHexDigit(*m_data))
                ++m_data;
            return;
        }
        const char byte = char(hexValue(m_data[0]) * 16 + hexValue(m_data[1]));
        m_data += 2;
        m_star = false;
        // An escaped byte counts as one fallback character, just as a plain one does.
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (m_stack.empty())
            return;
        if (cur().dest == Dest::Picture)
            return; // picture data is hex digits, never escaped bytes
        textByte(byte);
        return;
    }
    if (c == '*') {
        m_star = true;
        return;
    }
    m_star = false;
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    if (m_stack.empty())
        return;
    switch (c) {
    // Escaped, these are ordinary text and go through textByte, which applies the limits and rules
    // of the current destination.
    case '\\': case '{': case '}':
        textByte(c);
        break;
    case '~': appendChar(0x00A0); break;
    case '_': appendChar(0x2011); break;
    case '-': appendChar(0x00AD); break;
    // A backslash before a line break means \par. If the break is CR and LF, parse then drops the
    // LF, so one paragraph ends, not two.
    case '\r': case '\n': controlWord("par", false, 0); break;
    case '\t': appendChar(u'\t'); break;
    default: break;
    }
}

// Returns true when the word has been dealt with and controlWord should stop. The new destination
// is set on the state of the open group, so it ends with that group. A destination word found
// outside the parent it needs turns its group to Skip, which keeps its text out of the document.
bool Parser::enterDestination(Kw kw, char16_t symbol)
{
    State &s = cur();
    // Groups inside a skipped one inherit Skip, so the whole subtree is passed over, whatever
    // words it holds.
    if (s.dest == Dest::Skip)
        return true;
    const bool inText = s.dest == Dest::Text;
    switch (kw) {
    case Kw::Rtf: return true;
    case Kw::FontTable: s.dest = Dest::FontTable; m_fontIndex = -1; m_fontName.clear(); return true;
    case Kw::ColorTable: s.dest = Dest::ColorTable; m_colors.clear(); m_colorSet = false; return true;
    case Kw::ListTable: s.dest = Dest::ListTable; return true;
    case Kw::ListOverrideTable: s.dest = Dest::OverrideTable; return true;
    case Kw::Stylesheet: case Kw::SkipDest: case Kw::NonShpPict:
        s.dest = Dest::Skip;
        return true;
    case Kw::LostDest:
        if (inText)
            lose(QString::fromLatin1(kLostDestinations[symbol]));
        s.dest = Dest::Skip;
        return true;
    case Kw::Field:
        // Forgets the previous instruction, or a field without one of its own would take over the
        // last link.
        if (inText)
            m_fieldInst.clear();
        return true;
    case Kw::FldInst:
        s.dest = inText ? Dest::FieldInst : Dest::Skip;
        if (inText)
            m_fieldInst.clear();
        return true;
    case Kw::FldRslt:
        // The destination stays Text, so the result is shown. The link sits in the state, so
        // nested groups inherit it and it ends with the result group.
        if (inText) {
            const QString target = hyperlinkTarget(m_fieldInst);
            if (!target.isEmpty()) {
                s.href = target;
            } else if (const QString name = m_fieldInst.trimmed().section(u' ', 0, 0).toUpper().left(32); !name.isEmpty()) {
                // The field's last result stays, as text; the field itself is lost.
                if (!m_lostFields.contains(name) && m_lostFields.size() < 16)
                    m_lostFields.append(name);
                // All such fields share one entry, which is rewritten as names are added: PAGE and
                // then DATE give "fields other than links (PAGE, DATE)". The search finds that
                // entry by its first word, so the wording here and there must agree.
                const qsizetype at = std::find_if(m_lost.begin(), m_lost.end(), [](const QString &l) { return l.startsWith(QLatin1String("fields")); }) - m_lost.begin();
                const QString named = QStringLiteral("fields other than links (%1)").arg(m_lostFields.join(QLatin1String(", ")));
                if (at < m_lost.size())
                    m_lost[at] = named;
                else
                    m_lost.append(named);
            }
        } else {
            s.dest = Dest::Skip;
        }
        return true;
    case Kw::Pict:
        if (!inText) {
            s.dest = Dest::Skip;
            return true;
        }
        // The picture members are shared by all pictures, so each is reset here, or size and data
        // of the one before would leak in.
        s.dest = Dest::Picture;
        m_blip = Blip::None;
        m_pict.clear();
        m_pictNibble = -1;
        m_pictOverflow = false;
        m_picW = m_picH = m_picWGoal = m_picHGoal = 0;
        m_scaleX = m_scaleY = 100;
        return true;
    // Stays in Text so that the \pict inside is read. \nonshppict holds the same picture again for
    // older readers and is skipped, or the picture would appear twice.
    case Kw::ShpPict:
        if (!inText)
            s.dest = Dest::Skip;
        return true;
    case Kw::Object:
        if (inText)
            lose(QStringLiteral("embedded objects"));
        // Text directly inside an object goes nowhere; only its \result group turns back to Text
        // and shows what the object looked like.
        s.dest = inText ? Dest::Object : Dest::Skip;
        return true;
    case Kw::Result:
        if (s.dest == Dest::Object)
            s.dest = Dest::Text;
        return true;
    case Kw::Pn:
        if (!inText) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = Dest::Pn;
        m_pn = ListStyle();
        m_pnLevel = 0;
        return true;
    case Kw::PnTxtA:
    case Kw::PnTxtB:
        if (s.dest != Dest::Pn) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = kw == Kw::PnTxtA ? Dest::PnAfter : Dest::PnBefore;
        (kw == Kw::PnTxtA ? m_pn.suffix : m_pn.prefix).clear();
        return true;
    case Kw::PnText:
        if (!inText) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = Dest::PnText;
        m_pnText.clear();
        return true;
    case Kw::List:
        if (s.dest != Dest::ListTable) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = Dest::List;
        m_listLevels.clear();
        m_listId = 0;
        return true;
    case Kw::ListLevel:
        if (s.dest != Dest::List) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = Dest::ListLevel;
        // The level is added before its own words are read, since \levelnfc and \leveltext fill in
        // the last one. Decimal holds until a format is given.
        if (m_listLevels.size() < kMaxLevels)
            m_listLevels.append(ListStyle{ListKind::Decimal, {}, {}});
        return true;
    case Kw::LevelText:
        if (s.dest != Dest::ListLevel) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = Dest::LevelText;
        m_levelText.clear();
        return true;
    case Kw::ListOverride:
        if (s.dest != Dest::OverrideTable) {
            s.dest = Dest::Skip;
            return true;
        }
        s.dest = Dest::Override;
        m_overrideList = m_overrideLs = 0;
        return true;
    default:
        return false;
    }
}

// Handles a word in stages: fallback skipping, unknown words, binary data, destinations, words
// that work everywhere, words of the special destinations, and last those for characters and
// paragraphs. Each stage returns once it has dealt with the word, so their order matters.
void Parser::controlWord(std::string_view word, bool hasParam, int param)
{
    const bool star = m_star;
    m_star = false;
    // The whole word counts as one fallback character. For \bin its data must go too, or raw bytes
    // would be read as RTF.
    if (m_ucSkip > 0) {
        --m_ucSkip;
        if (word == "bin" && hasParam && param > 0)
            m_data += std::min<qsizetype>(param, m_end - m_data);
        return;
    }
    if (m_stack.empty())
        return;
    // Bytes read so far belong to the state before this word: text ahead of \f1 has to be decoded
    // with the old font's code page.
    flushBytes();

    const auto &table = keywords();
    const auto it = table.find(word);
    // An unknown word is passed over and its text kept, but with \* in front the whole group is
    // skipped, as RTF asks.
    if (it == table.end()) {
        if (star)
            cur().dest = Dest::Skip;
        return;
    }
    const Kw kw = it->second.kw;
    if (kw == Kw::Bin) {
        // Binary data is never RTF, also inside a destination that is skipped.
        const qsizetype n = hasParam && param > 0 ? std::min<qsizetype>(param, m_end - m_data) : 0;
        if (cur().dest == Dest::Picture && !m_pictOverflow) {
            // A picture past the limit is not cut short: the flag makes insertPicture leave it out
            // and report it.
            if (m_pict.size() + n > kMaxPictureBytes)
                m_pictOverflow = true;
            else
                m_pict.append(m_data, n);
        }
        m_data += n;
        return;
    }
    if (enterDestination(kw, it->second.symbol))
        return;
    if (star) {
        // \* before a word that is no destination of ours.
        cur().dest = Dest::Skip;
        return;
    }

    State &s = cur();
    const Dest dest = s.dest;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParam || param != 0;

    switch (kw) {
    case Kw::U: {
        if (dest == Dest::Skip)
            return;
        int code = param;
        if (code < 0)
            code += 65536;
        if (code >= 0 && code <= 0xFFFF) {
            const char16_t ch = char16_t(code);
            if (dest == Dest::Text && s.ch.hidden) {
                // hidden text: still skip its fallback
            } else {
                appendText(QStringView(&ch, 1));
            }
        }
        // Set even when the character was hidden or out of range, since its fallback follows all
        // the same.
        m_ucSkip = s.uc;
        return;
    }
    case Kw::Uc:
        // Part of the group's state, so the count returns to its old value at the closing brace.
        s.uc = std::clamp(param, 0, 16);
        return;
    default:
        break;
    }

    // Inside tables and pictures a word has its own meaning: \f opens a font entry in the font
    // table but selects a font in text. Returning here keeps such words away from the character
    // state below.
    switch (dest) {
    case Dest::FontTable:
        switch (kw) {
        case Kw::F:
            // Stores the entry before this one in case no semicolon ended it. This must happen
            // before the members are reset.
            commitFont();
            m_fontIndex = param;
            m_fontCharset = 0;
            m_fontCodePage = 0;
            m_fontName.clear();
            break;
        case Kw::FCharset: m_fontCharset = param; break;
        case Kw::Cpg: m_fontCodePage = param; break;
        default: break;
        }
        return;
    case Dest::ColorTable:
        switch (kw) {
        case Kw::Red: m_red = std::clamp(param, 0, 255); m_colorSet = true; break;
        case Kw::Green: m_green = std::clamp(param, 0, 255); m_colorSet = true; break;
        case Kw::Blue: m_blue = std::clamp(param, 0, 255); m_colorSet = true; break;
        default: break;
        }
        return;
    case Dest::Pn:
        switch (kw) {
        case Kw::PnLvlBlt: m_pn.kind = ListKind::Bullet; break;
        // Only fills in a kind when none is set, so the order of \pnlvlbody and the word for the
        // number format does not matter.
        case Kw::PnLvlBody: if (m_pn.kind == ListKind::None) m_pn.kind = ListKind::Decimal; break;
        case Kw::PnLvl:
            m_pnLevel = std::clamp(param, 0, 9);
            if (m_pn.kind == ListKind::None)
                m_pn.kind = ListKind::Decimal;
            break;
        case Kw::PnLvlCont: m_pn.kind = ListKind::None; break;
        case Kw::PnDec: applyListStyle(ListKind::Decimal); break;
        case Kw::PnLcrm: applyListStyle(ListKind::LowerRoman); break;
        case Kw::PnUcrm: applyListStyle(ListKind::UpperRoman); break;
        case Kw::PnLcltr: applyListStyle(ListKind::LowerAlpha); break;
        case Kw::PnUcltr: applyListStyle(ListKind::UpperAlpha); break;
        default: break;
        }
        return;
    case Dest::List:
        if (kw == Kw::ListId)
            m_listId = param;
        return;
    case Dest::ListLevel:
        if (kw == Kw::LevelNfc && !m_listLevels.isEmpty())
            m_listLevels.last().kind = kindForLevelNfc(param);
        return;
    case Dest::Override:
        if (kw == Kw::ListId)
            m_overrideList = param;
        else if (kw == Kw::Ls)
            m_overrideLs = param;
        return;
    case Dest::Picture:
        switch (kw) {
        case Kw::PngBlip: m_blip = Blip::Png; break;
        case Kw::JpegBlip: m_blip = Blip::Jpeg; break;
        case Kw::OtherBlip:
            m_blip = Blip::Other;
            m_otherBlip = it->second.symbol;
            break;
        case Kw::PicW: m_picW = param; break;
        case Kw::PicH: m_picH = param; break;
        case Kw::PicWGoal: m_picWGoal = param; break;
        case Kw::PicHGoal: m_picHGoal = param; break;
        case Kw::PicScaleX: m_scaleX = std::clamp(param, 1, 1000); break;
        case Kw::PicScaleY: m_scaleY = std::clamp(param, 1, 1000); break;
        default: break;
        }
        return;
    case Dest::Skip:
        return;
    default:
        break;
    }

    // Character and paragraph state; only text destinations act on breaks and symbols.
    CharProps &ch = s.ch;
    ParaProps &para = s.para;
    const bool text = dest == Dest::Text;
    switch (kw) {
    case Kw::Ansi: m_docCodePage = 1252; break;
    case Kw::Mac: m_docCodePage = 10000; break;
    case Kw::Pc: m_docCodePage = 437; break;
    case Kw::Pca: m_docCodePage = 850; break;
    case Kw::AnsiCpg:
        // An unknown page leaves the one already set in force.
        if (m_codec.isKnown(param))
            m_docCodePage = param;
        break;
    // Also selects the font at once, for text that comes before any \plain or \f.
    case Kw::Deff: m_deff = param; ch.font = param; break;
    case Kw::Plain: ch = CharProps(); ch.font = m_deff; break;
    case Kw::F: ch.font = param; break;
    case Kw::Fs:
        // Without a usable size the old one stays. The limits are 1 and 1638 points.
        if (hasParam && param > 0)
            ch.halfPoints = std::clamp(param, 2, 3276);
        break;
    case Kw::B: ch.bold = on; break;
    case Kw::I: ch.italic = on; break;
    case Kw::Ul: ch.underline = on; break;
    case Kw::UlNone: ch.underline = false; break;
    case Kw::Strike: ch.strike = on; break;
    case Kw::Cf: ch.fg = std::max(param, 0); break;
    case Kw::Highlight: case Kw::Cb: ch.bg = std::max(param, 0); break;
    case Kw::Super: ch.vertical = 1; break;
    case Kw::Sub: ch.vertical = -1; break;
    case Kw::NoSupSub: ch.vertical = 0; break;
    // Raised and lowered text: how some word processors write super- and subscript.
    case Kw::Up: ch.vertical = hasParam && param == 0 ? 0 : 1; break;
    case Kw::Dn: ch.vertical = hasParam && param == 0 ? 0 : -1; break;
    case Kw::V: ch.hidden = on; break;
    case Kw::Pard: para = ParaProps(); break;
    case Kw::Ql: para.align = Qt::AlignLeft; break;
    case Kw::Qc: para.align = Qt::AlignHCenter; break;
    case Kw::Qr: para.align = Qt::AlignRight; break;
    case Kw::Qj: para.align = Qt::AlignJustify; break;
    case Kw::Li: para.li = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::Ri: para.ri = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::Fi: para.fi = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::Sb: para.sb = std::clamp(param, 0, kMaxTwips); break;
    case Kw::Sa: para.sa = std::clamp(param, 0, kMaxTwips); break;
    case Kw::Sl: para.sl = hasParam ? std::clamp(param, -kMaxTwips, kMaxTwips) : 0; break;
    case Kw::SlMult: para.slMult = on; break;
    case Kw::Ls: para.ls = param; break;
    case Kw::Ilvl: para.ilvl = std::clamp(param, 0, kMaxLevels - 1); break;
    case Kw::Par:
        // Breaks act only in Text: a \par inside a list marker or a field instruction must not end
        // the paragraph around it.
        if (text)
            endParagraph();
        break;
    case Kw::Line: appendChar(0x2028); break;
    case Kw::Tab: appendChar(u'\t'); break;
    case Kw::InTbl: para.inTable = on; break;
    case Kw::Itap:
        // \itap0 takes the paragraph out of the table. Deeper levels stay in the outer cell, where
        // \nestcell becomes a tab and \nestrow a new paragraph.
        para.inTable = param > 0;
        if (param > 1 && text)
            lose(QStringLiteral("tables inside tables (their cells are shown as text)"));
        break;
    case Kw::Cell:
        if (text)
            endCell();
        break;
    case Kw::Row:
        if (text)
            endRow();
        break;
    // Starts a fresh row description. It takes effect when a table is created or at \row, not
    // here.
    case Kw::Trowd: m_rowDef = RowDefinition(); break;
    case Kw::Cellx:
        if (m_rowDef.cellx.size() < kMaxTableColumns)
            m_rowDef.cellx.append(std::clamp(param, -kMaxTwips, kMaxTwips));
        break;
    case Kw::TrGaph: m_rowDef.gaph = std::clamp(param, 0, 1440); break;
    case Kw::TrLeft: m_rowDef.left = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::ClBorder:
        m_rowDef.borderSide = true;
        // Naming a side gives it at least 15 twips, one pixel; a larger \brdrw may raise that. The
        // widest one serves the whole table.
        m_rowDef.border = std::max(m_rowDef.border, 15);
        break;
    case Kw::BorderWidth:
        if (m_rowDef.borderSide)
            m_rowDef.border = std::max(m_rowDef.border, std::clamp(param, 1, 150));
        break;
    case Kw::BorderNone:
        m_rowDef.borderSide = false;
        break;
    case Kw::BorderStyle: break;
    case Kw::Symbol: appendChar(it->second.symbol); break;
    default: break;
    }
}

// A bullet stays a bullet even when a number format follows it.
void Parser::applyListStyle(ListKind kind)
{
    if (m_pn.kind != ListKind::Bullet)
        m_pn.kind = kind;
}

// Takes bytes from the places where parse does not read whole runs, mostly tables, markers and
// escapes. A destination without a case here drops its text.
void Parser::textByte(char c)
{
    const Dest dest = cur().dest;
    switch (dest) {
    case Dest::Text:
        if (!cur().ch.hidden)
            m_bytes.append(c);
        break;
    case Dest::FieldInst:
        if (m_bytes.size() < kMaxFieldInstruction)
            m_bytes.append(c);
        break;
    case Dest::FontTable:
        // The semicolon ends the entry. commitFont decodes the waiting name bytes itself, so they
        // need no flush first.
        if (c == ';') {
            commitFont();
            m_fontIndex = -1;
        } else if (m_fontName.size() + m_bytes.size() < kMaxShortText) {
            // The limit counts decoded characters and waiting bytes together.
            m_bytes.append(c);
        }
        break;
    case Dest::ColorTable:
        if (c == ';')
            commitColor();
        break;
    case Dest::PnBefore: case Dest::PnAfter: case Dest::PnText: case Dest::LevelText:
        if (m_bytes.size() < kMaxShortText)
            m_bytes.append(c);
        break;
    case Dest::Picture:
        if (m_pictOverflow || !isHexDigit(c))
            break;
        if (m_pictNibble < 0) {
            m_pictNibble = hexValue(c);
        } else {
            if (m_pict.size() >= kMaxPictureBytes)
                m_pictOverflow = true;
            else
                m_pict.append(char(m_pictNibble * 16 + hexValue(c)));
            m_pictNibble = -1;
        }
        break;
    default:
        break;
    }
}

// Turns hex digits into bytes through a lookup table, passing over line breaks and anything else
// that is no digit. A first digit without its partner waits in m_pictNibble: "4" at the end of one
// call and "d" at the start of the next give 0x4D.
void Parser::appendPictureHex(const char *from, const char *to)
{
    static const std::array<qint8, 256> values = [] {
        std::array<qint8, 256> table;
        table.fill(-1);
        for (int c = 0; c < 256; ++c) {
            if (isHexDigit(char(c)))
                table[c] = qint8(hexValue(char(c)));
        }
        return table;
    }();
    if (m_pictOverflow)
        return;
    for (const char *p = from; p < to; ++p) {
        const int value = values[static_cast<unsigned char>(*p)];
        if (value < 0)
            continue;
        if (m_pictNibble < 0) {
            m_pictNibble = value;
            continue;
        }
        if (m_pict.size() >= kMaxPictureBytes) {
            m_pictOverflow = true;
            return;
        }
        m_pict.append(char(m_pictNibble * 16 + value));
        m_pictNibble = -1;
    }
}

// In the font table the entry being read decides, so that a font's name is decoded in its own
// character set; elsewhere it is the current font. Stored fonts hold only known pages or 0, and 0
// falls through to the document's page.
int Parser::codePage()
{
    if (!m_stack.empty()) {
        const int font = cur().dest == Dest::FontTable ? m_fontIndex : cur().ch.font;
        if (cur().dest == Dest::FontTable) {
            const int cp = m_fontCodePage ? m_fontCodePage : RtfCodePage::forCharset(m_fontCharset);
            if (cp && m_codec.isKnown(cp))
                return cp;
        } else {
            const auto it = m_fonts.constFind(font);
            if (it != m_fonts.constEnd() && it->codePage)
                return it->codePage;
        }
    }
    return m_docCodePage;
}

// Decodes what has gathered and hands it on. Everything in m_bytes shares one font and
// destination, which holds only as long as this runs before either changes.
void Parser::flushBytes()
{
    if (m_bytes.isEmpty() || m_stack.empty())
        return;
    const QString text = m_codec.decode(m_bytes, codePage());
    m_bytes.clear();
    appendText(text);
}

// Sends decoded text to the field, font or marker being read, each up to its limit, or into the
// document. Destinations not named here drop it.
void Parser::appendText(QStringView text)
{
    State &s = cur();
    switch (s.dest) {
    case Dest::Text:
        break;
    case Dest::FieldInst:
        if (m_fieldInst.size() < kMaxFieldInstruction)
            m_fieldInst.append(text.left(kMaxFieldInstruction - m_fieldInst.size()));
        return;
    case Dest::FontTable:
        if (m_fontName.size() < kMaxShortText)
            m_fontName.append(text.left(kMaxShortText - m_fontName.size()));
        return;
    case Dest::PnBefore: case Dest::PnAfter: case Dest::PnText: case Dest::LevelText: {
        QString &target = s.dest == Dest::PnBefore ? m_pn.prefix
                        : s.dest == Dest::PnAfter  ? m_pn.suffix
                        : s.dest == Dest::PnText   ? m_pnText
                                                   : m_levelText;
        const qsizetype cap = s.dest == Dest::PnBefore || s.dest == Dest::PnAfter ? kMaxAffix : kMaxShortText;
        for (const QChar c : text) {
            // Level texts hold their number placeholders as control characters.
            if (target.size() < cap && (s.dest == Dest::LevelText || !isDropped(c.unicode())))
                target.append(c);
        }
        return;
    }
    default:
        return;
    }
    if (s.ch.hidden)
        return;
    // Compares values, not groups, so two bold groups in a row make a single run.
    if (!m_runValid || !(s.ch == m_runChar) || s.href != m_runHref) {
        flushRun();
        m_runChar = s.ch;
        m_runHref = s.href;
        m_runFormat = charFormat();
        m_runValid = true;
    }
    // Comes before the new text joins m_run: ensureBlock writes the older text out first and then
    // makes the block the new text belongs to.
    ensureBlock();
    m_run.reserve(m_run.size() + text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isDropped(u))
            continue;
        m_run.append(c);
    }
}

void Parser::flushRun()
{
    if (m_run.isEmpty())
        return;
    // Unpaired surrogates would make invalid UTF-16.
    for (qsizetype i = 0; i < m_run.size(); ++i) {
        const QChar c = m_run[i];
        if (c.isHighSurrogate() && i + 1 < m_run.size() && m_run[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_run[i] = QChar::ReplacementCharacter;
    }
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

// A block is made only when content needs it, so a last \par leaves no empty paragraph behind.
void Parser::ensureBlock()
{
    // Goes first, because entering a cell or leaving a table supplies a block of its own and
    // clears m_pendingBlock.
    placeParagraph();
    if (!m_pendingBlock)
        return;
    flushRun();
    // Empty formats keep the settings of the paragraph before from carrying over.
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_pendingBlock = false;
}

QTextCharFormat Parser::charFormat() const
{
    const State &s = m_stack.back();
    const CharProps &ch = s.ch;
    QTextCharFormat f;
    const auto font = m_fonts.constFind(ch.font);
    if (font != m_fonts.constEnd() && !font->name.isEmpty())
        f.setFontFamilies(QStringList{font->name});
    // 25 half-points are 12.5 points.
    f.setFontPointSize(ch.halfPoints / 2.0);
    if (ch.bold)
        f.setFontWeight(QFont::Bold);
    if (ch.italic)
        f.setFontItalic(true);
    if (ch.underline)
        f.setFontUnderline(true);
    if (ch.strike)
        f.setFontStrikeOut(true);
    if (ch.vertical)
        f.setVerticalAlignment(ch.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                               : QTextCharFormat::AlignSubScript);
    // An entry without components is an invalid colour and sets nothing, which leaves the text in
    // the default colour. So does an index past the table. For the background, 0 always means
    // none.
    if (ch.fg < m_colors.size() && m_colors[ch.fg].isValid())
        f.setForeground(m_colors[ch.fg]);
    if (ch.bg > 0 && ch.bg < m_colors.size() && m_colors[ch.bg].isValid())
        f.setBackground(m_colors[ch.bg]);
    if (!s.href.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(s.href);
    }
    return f;
}

// A list from the list table wins over old-style numbering when \ls leads to one. The key names
// the group of lists this paragraph may continue; it is left unset when the result is no list.
ListStyle Parser::listStyleOf(const ParaProps &para, QString *key) const
{
    if (para.ls > 0) {
        const auto override = m_overrides.constFind(para.ls);
        if (override != m_overrides.constEnd()) {
            const auto list = m_lists.constFind(*override);
            if (list != m_lists.constEnd() && !list->isEmpty()) {
                // A level deeper than the list defines takes the style of its last level, but
                // keeps its own number in the key.
                const ListStyle style = list->at(std::min<qsizetype>(para.ilvl, list->size() - 1));
                *key = QStringLiteral("ls%1.%2").arg(para.ls).arg(para.ilvl);
                return style;
            }
        }
    }
    if (para.pn.kind == ListKind::None)
        return {};
    *key = QStringLiteral("pn%1.%2.%3|%4").arg(int(para.pn.kind)).arg(para.pnLevel)
               .arg(para.pn.prefix, para.pn.suffix);
    // Prefix and suffix are part of the key, so "1." and "1)" belong to different lists.
    return para.pn;
}

// Paragraph properties apply at the paragraph's end, as RTF defines them.
void Parser::finishParagraph()
{
    // Both flushes come first: they put the last text into the block that is about to be
    // formatted.
    flushBytes();
    flushRun();
    if (m_pendingBlock)
        return; // the empty paragraph after the last \par is no paragraph of its own
    const ParaProps &para = cur().para;
    QString key;
    const ListStyle style = listStyleOf(para, &key);
    const bool listed = style.kind != ListKind::None;

    QTextBlockFormat bf;
    if (para.align >= 0)
        bf.setAlignment(Qt::Alignment(para.align));
    // 720 twips, half an inch, become 48 pixels.
    bf.setLeftMargin(para.li / kTwipsPerPixel);
    bf.setRightMargin(para.ri / kTwipsPerPixel);
    // A list's marker sits in the hanging indent.
    bf.setTextIndent(listed ? 0.0 : para.fi / kTwipsPerPixel);
    bf.setTopMargin(para.sb / kTwipsPerPixel);
    bf.setBottomMargin(para.sa / kTwipsPerPixel);
    // With \slmult, 360 means one and a half lines and gives 150 percent. 240 is single spacing
    // and sets nothing.
    if (para.sl > 0 && para.slMult && para.sl != 240)
        bf.setLineHeight(std::min(para.sl, kMaxLineMultiple * 240) * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (para.sl > 0 && !para.slMult)
        bf.setLineHeight(para.sl / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else if (para.sl < 0)
        bf.setLineHeight(-para.sl / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    m_cursor.setBlockFormat(bf);

    if (!listed) {
        // Any paragraph outside a list closes all open ones, so the next list starts from one.
        m_openLists.clear();
    } else {
        QList<OpenList> &open = m_openLists[key];
        const QTextListFormat::Style qt = qtStyle(style.kind);
        // Unless the marker says otherwise, the list continued last goes on; -1 asks for a new
        // one.
        qsizetype chosen = open.isEmpty() ? -1 : open.size() - 1;
        // Bullets look alike at every item, so their marker cannot tell lists apart.
        if (style.kind != ListKind::Bullet && !m_paraMarker.isEmpty()) {
            // The marker tells which list goes on here and where one starts again.
            const auto marker = [&](int n) { return RtfListMarker::text(qt, n, style.prefix, style.suffix).trimmed(); };
            qsizetype match = -1;
            // With two open lists of 3 and 1 items, the marker "2." fits the second, as 1 + 1 = 2.
            // The search runs from the most recent back, so that one wins when several fit.
            for (qsizetype i = open.size() - 1; i >= 0 && match < 0; --i) {
                if (marker(open[i].count + 1) == m_paraMarker)
                    match = i;
            }
            if (match >= 0)
                chosen = match;
            else if (marker(1) == m_paraMarker)
                chosen = -1;
        }
        if (chosen >= 0) {
            // Taken out and put back at the end, which keeps the most recently continued list
            // last.
            OpenList continued = open.takeAt(chosen);
            continued.list->add(m_cursor.block());
            ++continued.count;
            open.append(continued);
        } else {
            QTextListFormat lf;
            lf.setStyle(qt);
            // The margin already comes from \li; an indent on the list would be added to it.
            lf.setIndent(0);
            lf.setNumberPrefix(style.prefix);
            lf.setNumberSuffix(style.suffix);
            // Only our record of the oldest list goes; its items stay in the document but cannot
            // be continued any more.
            if (open.size() >= kMaxOpenLists)
                open.removeFirst();
            open.append(OpenList{m_cursor.createList(lf), 1});
        }
        RtfListMarker::fitToText(m_cursor);
    }
    m_paraMarker.clear();
}

// A paragraph goes into the table's current cell while it is marked as in a table;
// the first paragraph that is not ends the table.
void Parser::placeParagraph()
{
    if (cur().para.inTable)
        enterCell();
    else if (m_table)
        leaveTable();
}

// Moves the cursor into the current cell, making the table, row or column it needs. Once inside,
// further calls do nothing, and later paragraphs of the cell are made by ensureBlock and
// endParagraph.
void Parser::enterCell()
{
    if (m_inCell)
        return;
    // Text still waiting belongs where the cursor stands now, so it goes out before the move.
    flushRun();
    if (m_table && m_tableRow >= kMaxTableRows)
        leaveTable();
    if (!m_table) {
        // After a finished paragraph the table follows it; Qt keeps a block after every table.
        QTextTableFormat format;
        format.setCellPadding(0);
        format.setCellSpacing(0);
        format.setBorder(0);
        // The row description comes before the cells, so its edges give the number of columns;
        // with none there is one.
        const int columns = int(std::clamp<qsizetype>(m_rowDef.cellx.size(), 1, kMaxTableColumns));
        m_table = m_cursor.insertTable(1, columns, format);
        m_tableRow = m_tableColumn = 0;
        m_openLists.clear();
        applyRowDefinition();
    }
    // Rows are added when their first cell is entered, so a \row at the very end leaves no empty
    // row.
    if (m_tableRow >= m_table->rows())
        m_table->appendRows(m_tableRow - m_table->rows() + 1);
    // A row with more cells than the table has columns widens the whole table.
    if (m_tableColumn >= m_table->columns())
        m_table->appendColumns(m_tableColumn - m_table->columns() + 1);
    m_cursor = m_table->cellAt(m_tableRow, m_tableColumn).firstCursorPosition();
    // The cell comes with an empty block, so none has to be made.
    m_pendingBlock = false;
    m_inCell = true;
}

void Parser::endCell()
{
    flushBytes();
    // An empty cell has not been entered by any text, so it is entered here; otherwise the table
    // would lack it.
    enterCell();
    finishParagraph();
    // A \par just before \cell leaves a block pending; dropping it avoids an empty paragraph at
    // the end of the cell.
    m_pendingBlock = false;
    m_inCell = false;
    // Cells past the widest row a word processor allows go on in the last one.
    if (m_tableColumn + 1 < kMaxTableColumns)
        ++m_tableColumn;
}

void Parser::endRow()
{
    flushBytes();
    flushRun();
    if (!m_table)
        return;
    applyRowDefinition();
    // A row ends once: a second \row with no cell between makes no empty row.
    if (m_inCell || m_tableColumn > 0)
        ++m_tableRow;
    m_inCell = false;
    m_pendingBlock = false;
    m_tableColumn = 0;
}

// Puts the last row description on the whole table, since the format holds for all rows; where
// rows differ, the last one read decides.
void Parser::applyRowDefinition()
{
    if (!m_table)
        return;
    QTextTableFormat format = m_table->format();
    const RowDefinition &row = m_rowDef;
    // Widths are set only when there is one edge for each column; otherwise the earlier ones stay.
    if (row.cellx.size() == m_table->columns()) {
        QList<QTextLength> widths;
        int left = row.left;
        for (const int right : row.cellx) {
            // Edges at 1440 and 4320 from a left of 0 give widths of 96 and 192 pixels. The least
            // width is one pixel.
            widths.append(QTextLength(QTextLength::FixedLength, std::max(right - left, 15) / kTwipsPerPixel));
            // An edge that lies left of the one before does not pull the next column back.
            left = std::max(left, right);
        }
        format.setColumnWidthConstraints(widths);
    }
    if (row.gaph >= 0)
        format.setCellPadding(row.gaph / kTwipsPerPixel);
    // 30 twips give a border of 2 pixels; without any border word the value is -1 and gives 0.
    format.setBorder(row.border > 0 ? std::max(1.0, std::round(row.border / kTwipsPerPixel)) : 0.0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    m_table->setFormat(format);
}

void Parser::leaveTable()
{
    if (!m_table)
        return;
    // Must precede the cursor's move, or the last text of the cell would land after the table.
    flushRun();
    // The block after a table is always there: the next paragraph is it.
    m_cursor.setPosition(m_table->lastPosition() + 1);
    m_table = nullptr;
    m_inCell = false;
    m_pendingBlock = false;
    m_openLists.clear();
}

void Parser::endParagraph()
{
    flushRun();
    placeParagraph();
    // Two \par in a row: the first left its block pending, so the empty paragraph the second one
    // ends has to be made here.
    if (m_pendingBlock) {
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_pendingBlock = false;
    }
    finishParagraph();
    // Set only after finishParagraph, which returns early while a block is pending and would leave
    // this paragraph unformatted.
    m_pendingBlock = true;
}

void Parser::commitFont()
{
    // Brings the rest of the name into m_fontName. It uses the page of this entry, so it must run
    // before the members are reset.
    flushBytes();
    if (m_fontIndex < 0 || (m_fonts.size() >= kMaxFonts && !m_fonts.contains(m_fontIndex)))
        return;
    FontDef def;
    def.name = m_fontName.trimmed();
    const int cp = m_fontCodePage ? m_fontCodePage : RtfCodePage::forCharset(m_fontCharset);
    // A character set without a page gives 0, which is not a known page and so stays 0.
    def.codePage = m_codec.isKnown(cp) ? cp : 0;
    // An entry without a name does not replace a font already stored under that number; one with a
    // name does.
    if (!m_fonts.contains(m_fontIndex) || !def.name.isEmpty())
        m_fonts.insert(m_fontIndex, def);
    m_fontName.clear();
    m_fontIndex = -1;
}

// The place in the list is the colour's number, so an empty entry must be added too, or those
// after it would shift.
void Parser::commitColor()
{
    if (m_colors.size() < kMaxColors)
        m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
}

// Runs while the picture's group is still open, so cur() carries the link of the text around it. A
// picture that cannot be shown is reported through lose; one with no kind or no data is passed
// over without a word.
void Parser::insertPicture()
{
    if (m_blip == Blip::Other) {
        lose(QStringLiteral("pictures in a form that cannot be shown (%1)").arg(QLatin1String(kOtherPictures[m_otherBlip])));
        return;
    }
    if (m_pictOverflow) {
        lose(QStringLiteral("pictures larger than 64 MB"));
        return;
    }
    if (m_blip == Blip::None || m_pict.isEmpty())
        return;
    // Only PNG and JPEG bytes go in, whatever the picture claims to be.
    const QSize pixels = RtfPicture::size(m_pict);
    if (!pixels.isValid()) {
        lose(QStringLiteral("damaged pictures"));
        return;
    }

    // The size asked for in twips wins over the pixels: \picwgoal3000 gives 200, and \picscalex50
    // makes that 100.
    double width = m_picWGoal > 0 ? m_picWGoal / kTwipsPerPixel : pixels.width();
    double height = m_picHGoal > 0 ? m_picHGoal / kTwipsPerPixel : pixels.height();
    width = std::clamp(width * m_scaleX / 100.0, 1.0, 100000.0);
    height = std::clamp(height * m_scaleY / 100.0, 1.0, 100000.0);

    // The same naming as in RtfPicture::insert, so a picture has one resource name however it came
    // in.
    const QString name = QStringLiteral("rtfimage:")
        + QString::fromLatin1(QCryptographicHash::hash(m_pict, QCryptographicHash::Sha1).toHex());
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), m_pict);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(width);
    image.setHeight(height);
    if (!cur().href.isEmpty()) {
        image.setAnchor(true);
        image.setAnchorHref(cur().href);
    }
    // Text read before the picture has to stand before it. ensureBlock writes the run out only
    // when it makes a block or moves the cursor, so flushRun follows for the other cases.
    ensureBlock();
    flushRun();
    m_cursor.insertImage(image);
    m_pict.clear();
}

} // namespace

// Looks past a UTF-8 byte order mark and leading blanks, then only for the opening word; whether
// the rest holds together is not checked.
bool RtfReader::isRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xef\xbb\xbf"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

// Replaces what doc holds. notKept may be null; otherwise it is emptied first, so it stays empty
// for plain text, for which the result is true.
bool RtfReader::read(const QByteArray &bytes, QTextDocument *doc, const Progress &progress, QStringList *notKept)
{
    bool complete = true;
    if (notKept)
        notKept->clear();
    // Undo is off while the document fills, so loading leaves no steps to undo; the former setting
    // returns at the end.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    if (isRtf(bytes)) {
        Parser parser(bytes, doc, progress);
        parser.run();
        complete = parser.complete();
        if (notKept)
            *notKept = parser.notKept();
    } else {
        QString text = TextCodec::decode(bytes);
        // CR LF goes first: if single CRs were replaced before it, each such line end would become
        // two.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        // Control characters have no place in a note and no RTF form.
        text.replace(QChar::ParagraphSeparator, u'\n');
        text.removeIf([](QChar c) { return c != u'\n' && isDropped(c.unicode()); });
        doc->setPlainText(text);
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    return complete;
}
