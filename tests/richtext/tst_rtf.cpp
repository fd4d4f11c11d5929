// RTF reading and writing: word-processor fixtures read to text and formats,
// documents made in code surviving write/read/write, unrtf reading our output,
// and hostile bytes that must neither crash nor hang.
#include "support/TestMain.h"
#include "richtext/DocumentText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>

namespace {

// FIXTURES_DIR is a macro the build must define as a string literal, since QStringLiteral joins it
// to the slash at compile time.
QString fixturePath(const QString &name)
{
    return QStringLiteral(FIXTURES_DIR "/") + name;
}

// Hands back the whole file. A fixture that cannot be opened ends the run through qFatal, so a
// test cannot go on with empty bytes and pass or fail for the wrong reason.
QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// The three bullet shapes share one name, so a circle that comes back as a disc still compares
// equal. Letters and roman numerals tell upper from lower case by the case of the name itself.
QString listName(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return QStringLiteral("bullet");
    case QTextListFormat::ListDecimal: return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha: return QStringLiteral("alpha");
    case QTextListFormat::ListUpperAlpha: return QStringLiteral("ALPHA");
    case QTextListFormat::ListLowerRoman: return QStringLiteral("roman");
    case QTextListFormat::ListUpperRoman: return QStringLiteral("ROMAN");
    default: return QStringLiteral("?");
    }
}

// Six significant digits hide the rounding left by turning twips into pixels: 200 twips at 15 to
// the pixel print as 13.3333.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// One line per paragraph: its list item and paragraph format, then each run as
// [format]text with the format as the document shows it (defaults resolved).
QStringList dump(const QTextDocument &doc)
{
    // Two documents count as equal when these lines match, so whatever is left out here, such as
    // the text indent of a list item, is not checked by the tests that compare dumps.
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        QStringList para;
        // Qt can push a paragraph in by margin, by block indent or by list indent. Adding them up
        // compares where the text really starts: a margin of 24 inside a list of indent 1, with
        // the default indent width of 40, gives li64.
        double left = bf.leftMargin() + bf.indent() * doc.indentWidth();
        if (const QTextList *list = block.textList()) {
            const QTextListFormat lf = list->format();
            left += lf.indent() * doc.indentWidth();
            // itemNumber counts from 0, so the first item prints as #1. The number comes from the
            // item's place in its own QTextList, which shows whether two neighbouring lists were
            // merged or one was split.
            QString item = listName(lf.style()) + QLatin1Char('#') + QString::number(list->itemNumber(block) + 1);
            // The underscore stands for the number between prefix and suffix: "(_)" is the form
            // (a) and "_." is the form 1. with its empty prefix. Bullets have no such text around
            // them.
            if (item.startsWith(QLatin1String("bullet")) == false)
                item += QLatin1Char(' ') + lf.numberPrefix() + QLatin1Char('_') + lf.numberSuffix();
            para << item;
        } else if (bf.textIndent() != 0) {
            para << QStringLiteral("fi") + number(bf.textIndent());
        }
        // The vertical flags are masked off first. Left alignment prints nothing, so an unset
        // alignment and an explicit left one compare equal.
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            para << QStringLiteral("centre");
        else if (align & Qt::AlignJustify)
            para << QStringLiteral("justify");
        else if (align & Qt::AlignRight)
            para << QStringLiteral("right");
        if (left != 0)
            para << QStringLiteral("li") + number(left);
        if (bf.rightMargin() != 0)
            para << QStringLiteral("ri") + number(bf.rightMargin());
        if (bf.topMargin() != 0)
            para << QStringLiteral("sb") + number(bf.topMargin());
        if (bf.bottomMargin() != 0)
            para << QStringLiteral("sa") + number(bf.bottomMargin());
        // Reported only when the property is set, so a reader that stored 100 percent for plain
        // single spacing would differ from one that stores nothing.
        if (bf.hasProperty(QTextFormat::LineHeight)) {
            // Indexed by QTextBlockFormat::LineHeightTypes, so the order must stay that of the
            // enum: single, proportional, fixed, minimum, line distance.
            static const char *const kinds[] = {"single", "percent", "fixed", "least", "distance"};
            para << QStringLiteral("line-%1-%2").arg(QLatin1String(kinds[bf.lineHeightType()]), number(bf.lineHeight()));
        }

        // The bar is written even when nothing comes before it, so a plain paragraph starts with
        // "|" and an empty plain one is just "|".
        QString line = para.join(QLatin1Char(' ')) + QLatin1Char('|');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList attrs;
            if (f.isImageFormat()) {
                const QTextImageFormat image = f.toImageFormat();
                // A picture resource may be held as encoded bytes or as a QImage, depending on who
                // added it. Both are decoded here so that the two forms compare equal.
                const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
                const QImage decoded = resource.userType() == QMetaType::QByteArray
                    ? QImage::fromData(resource.toByteArray()) : resource.value<QImage>();
                // The first pair is the size shown, the second the size in pixels, then the colour
                // of the top left pixel: "image 20x60 px 2x3 #ff0000". Where no size is set the
                // pixel size is used, so a picture without a size matches one written out at its
                // natural size. An undecodable picture ends in "none".
                attrs << QStringLiteral("image %1x%2 px %3x%4 %5")
                             .arg(number(image.width() > 0 ? image.width() : decoded.width()),
                                  number(image.height() > 0 ? image.height() : decoded.height()))
                             .arg(decoded.width()).arg(decoded.height())
                             .arg(decoded.isNull() ? QStringLiteral("none") : QColor(decoded.pixel(0, 0)).name());
            } else {
                const QStringList families = f.fontFamilies().toStringList();
                // Text with no family or size of its own shows the document's default font, so it
                // compares equal to text where the reader set that same font outright.
                attrs << (families.isEmpty() ? doc.defaultFont().family() : families.first());
                attrs << number(f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF());
                if (f.fontWeight() >= QFont::DemiBold)
                    attrs << QStringLiteral("b");
                if (f.fontItalic())
                    attrs << QStringLiteral("i");
                if (f.fontUnderline())
                    attrs << QStringLiteral("u");
                if (f.fontStrikeOut())
                    attrs << QStringLiteral("s");
                if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                    attrs << QStringLiteral("super");
                if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                    attrs << QStringLiteral("sub");
                // Colours are listed when the property is there, whatever its value. Explicit
                // black is therefore not the same as no colour, and a reader that sets black on
                // ordinary text would be noticed.
                if (f.hasProperty(QTextFormat::ForegroundBrush))
                    attrs << QStringLiteral("fg") + f.foreground().color().name();
                if (f.hasProperty(QTextFormat::BackgroundBrush))
                    attrs << QStringLiteral("bg") + f.background().color().name();
            }
            // Outside the else branch, because a picture can carry a link just as text can.
            if (f.isAnchor())
                attrs << QStringLiteral("href=") + f.anchorHref();
            QString text = it.fragment().text();
            // A soft break is U+2028 inside one paragraph. Written as <br> it keeps each paragraph
            // on one line of the dump, which the tests rely on when they split their expected text
            // at newlines.
            text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
            // The placeholder character of a picture is dropped, since the bracket before it
            // already describes the picture.
            text.replace(QChar::ObjectReplacementCharacter, QString());
            line += QLatin1Char('[') + attrs.join(QLatin1Char(',')) + QLatin1Char(']') + text;
        }
        lines << line;
    }
    return lines;
}

// Sets family and size explicitly, so the text does not lean on the default font of the document
// it is put into.
QTextCharFormat run(const QString &family, double size)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

// Small, one colour and not square, so that swapped width and height or a wrong decoding would
// show in the dump.
QImage redImage()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 20));
    return image;
}

using Builder = std::function<void(QTextDocument &, QTextCursor &)>;

} // namespace

// Has to stand at global scope, as the macro specialises a Qt template there, and before the first
// addColumn or QFETCH that uses Builder. That is why the unnamed namespace is closed and opened
// again around it.
Q_DECLARE_METATYPE(Builder)

namespace {

// Adds a list after the cursor's paragraph and leaves the cursor at the end of the last item, so
// text inserted next joins that item. Needs at least one item, because items.first() is called
// without a check.
void addList(QTextCursor &c, QTextListFormat::Style style, const QStringList &items,
             const QString &prefix = QString(), const QString &suffix = QStringLiteral("."))
{
    QTextListFormat lf;
    lf.setStyle(style);
    lf.setNumberPrefix(prefix);
    lf.setNumberSuffix(suffix);
    QTextBlockFormat bf;
    bf.setLeftMargin(24);
    // The new paragraph must come before createList, which turns the cursor's current paragraph
    // into the first item. Without it the text already there would become an item.
    c.insertBlock(bf);
    QTextList *list = c.createList(lf);
    c.insertText(items.first(), run(QStringLiteral("Arial"), 11));
    for (qsizetype i = 1; i < items.size(); ++i) {
        // A block inserted with a format of its own does not inherit the list of the block before
        // it, so each further item has to be added to the list by hand.
        c.insertBlock(bf);
        list->add(c.block());
        c.insertText(items[i], run(QStringLiteral("Arial"), 11));
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row that the partner adds, and QFETCH picks that row's columns by name
// and type.
class TestRtf final : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test once, before the first test.
    void initTestCase() { pinTestEnvironment(); }

    void readsWordProcessorFixtures_data();
    void readsWordProcessorFixtures();
    void keepsEveryFormatThroughWriteAndRead_data();
    void keepsEveryFormatThroughWriteAndRead();
    void writesListsAndLinksInTheFormEveryReaderKnows();
    void writesNestedListsInTheListTableForm();
    void readsAndWritesLineSpacing();
    void readsRaisedAndLoweredTextInEveryForm();
    void namesWhatItCannotKeep_data();
    void namesWhatItCannotKeep();
    void keepsTablesThroughWriteAndRead();
    void readsTablesAsWordProcessorsWriteThem_data();
    void readsTablesAsWordProcessorsWriteThem();
    void writesPlainTextWithListMarkersAndTableCells();
    void libreOfficeReadsNestedListsAndQuotedLinks();
    void unrtfReadsOurOutputBack();
    void readsGroupsNestedTooDeeplyAsFlatTextAndSaysSo();
    void readsBytesThatAreNotRtfAsPlainText_data();
    void readsBytesThatAreNotRtfAsPlainText();
    void survivesHostileInput_data();
    void survivesHostileInput();
    void survivesEveryTruncationOfAFixture();
};

// Each row pairs a fixture with the dump it must give. Lengths are in pixels at 15 twips each:
// 13.3333 is 200 twips, 48 is 720, 96 is 1440.
void TestRtf::readsWordProcessorFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    // The last number "Again one" must be decimal#1 and not #3: a list that starts over in the
    // file has to become a second QTextList, even directly after one of the same style.
    QTest::newRow("legacy pn bullets and numbers") << "legacy_pn.rtf" << QStringLiteral(
        "sa13.3333 line-percent-115|[Calibri,11]Shopping\n"
        "bullet#1 li48 sa13.3333 line-percent-115|[Calibri,11]Milk\n"
        "bullet#2 li48 sa13.3333 line-percent-115|[Calibri,11]Bread\n"
        "roman#1 _. li48 sa13.3333 line-percent-115|[Calibri,11]First\n"
        "roman#2 _. li48 sa13.3333 line-percent-115|[Calibri,11]Second\n"
        "roman#3 _. li48 sa13.3333 line-percent-115|[Calibri,11]Third\n"
        "ALPHA#1 (_) li48|[Calibri,11]Alpha\n"
        "decimal#1 _. li48|[Calibri,11]One\n"
        "decimal#2 _. li48|[Calibri,11]Two\n"
        "decimal#1 _. li48|[Calibri,11]Again one\n"
        "sa13.3333 line-percent-115|[Calibri,11]End");
    // "Step two" is decimal#2 although a nested item stands between it and "Step one", so the
    // reader has to keep the outer list open while it reads a deeper level.
    QTest::newRow("list table with levels") << "listtable.rtf" << QStringLiteral(
        "|[Arial,12]Intro\n"
        "decimal#1 _. li48|[Arial,12]Step one\n"
        "alpha#1 (_) li96|[Arial,12]Detail\n"
        "decimal#2 _. li48|[Arial,12]Step two\n"
        "bullet#1 li48|[Arial,12]Dot\n"
        "|[Arial,12]Outro");
    // The same byte stands for different letters in different code pages, so the font in force
    // decides how bytes are decoded. The font names Arial CE and Arial Cyr are kept as they stand.
    QTest::newRow("code pages by charset") << "codepage.rtf" << QStringLiteral(
        "|[Arial,12]Caf\u00e9 costs \u20ac 5 \u2013 it\u2019s \u201cfine\u201d\n"
        "|[Arial CE,12]\u0161ljivovica \u010daj\n"
        "|[Arial Cyr,12]\u041f\u0440\u0438\u0432\u0435\u0442\n"
        "|[Arial,12]bad zz hex");
    // U+1F600 lies beyond 16 bits and reaches the document as two code units that must stay
    // together. The private-use character U+F020 is kept too.
    QTest::newRow("unicode with skip counts") << "unicode.rtf" << QStringLiteral(
        "|[Arial,12]Caf\u00e9 \u20ac \U0001F600\n"
        "|[Arial,12]\u65e5\u672c\uf020\n"
        "|[Arial,12]\u043f\u0440\u0438\u0432\u0435\u0442\u4f60\u597d\n"
        "|[Arial,12]skip\u03b1d \u03b2end");
    // The links in the second paragraph show neither u nor fg, so being a link adds no look of its
    // own: underline and colour appear only where they belong to the text's format. Fields that
    // are not links leave their result as ordinary text.
    QTest::newRow("hyperlinks quoted and bare, other fields as text") << "links.rtf" << QStringLiteral(
        "|[Arial,12]See [Arial,12,u,fg#0000ff,href=https://example.org/a?b=1&c=2]the site[Arial,12] and"
        "[Arial,12,u,fg#0000ff,href=https://example.com/x]plain[Arial,12].\n"
        "|[Arial,12,href=#top]Top[Arial,12] [Arial,12,href=C:\\docs\\a \"b\".txt]file\n"
        "|[Arial,12][pic] 1/2/2020");
    // Formats must end with the group that set them: after "all three" the text falls back to bold
    // alone, and after " bold" to plain. fi-48 with li96 is a hanging first line that starts 48
    // pixels in.
    QTest::newRow("nested groups and skipped destinations") << "groups.rtf" << QStringLiteral(
        "centre sb16 sa8|[Arial,12,b]bold [Arial,12,b,i]bold-italic [Arial,12,b,i,u]all three[Arial,12,b] bold[Arial,12] plain\n"
        "right li96 ri48|[Times New Roman,18,fg#ff0000]big red[Arial,12] [Arial,12,s]struck[Arial,12]x\n"
        "fi-48 justify li96|[Arial,12,bg#ffff00]marked[Arial,12,bg#008000]green back[Arial,10] small[Arial,10,super]2[Arial,10,sub]3\n"
        "|[Arial,10]shown\ttab<br>line\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0nbsp\n"
        "|[Arial,10,b]b[Arial,10]n{}\\ xy");
    // Shown size and pixel size are separate values: the first picture has 2x3 pixels but is shown
    // at 20x60. Dropped pictures leave no trace in the text around them.
    QTest::newRow("pictures: PNG and JPEG kept, broken and other kinds dropped") << "picture.rtf" << QStringLiteral(
        "|[Arial,10]Before [image 20x60 px 2x3 #ff0000][Arial,10] after\n"
        "|[image 6x2 px 3x2 #0000fe][Arial,10]done");
    // Converted once by LibreOffice Writer from a small HTML page and kept as data.
    QTest::newRow("written by LibreOffice") << "libreoffice.rtf" << QStringLiteral(
        "sa9.33333 line-percent-115|[DejaVu Serif,12]Plain [DejaVu Serif,12,b]bold[DejaVu Serif,12] [DejaVu Serif,12,i]italic[DejaVu Serif,12] "
        "[DejaVu Serif,12,u]under[DejaVu Serif,12] caf\u00e9 \u20ac \u65e5\u672c\n"
        "bullet#1 li47.2667 line-percent-115|[DejaVu Serif,12]Milk\n"
        "bullet#2 li47.2667 sa9.33333 line-percent-115|[DejaVu Serif,12]Bread\n"
        "decimal#1 _. li47.2667 line-percent-115|[DejaVu Serif,12]First\n"
        "decimal#2 _. li47.2667 sa9.33333 line-percent-115|[DejaVu Serif,12]Second\n"
        "sa9.33333 line-percent-115|[DejaVu Serif,12]Visit [DejaVu Serif,12,u,fg#000080,href=https://example.org/]the site[DejaVu Serif,12].");
}

// Three steps: the fixture gives the expected dump, writing and reading it again gives the same
// dump, and a second writing gives the very same bytes. The last step shows that nothing drifts
// when a document is loaded and saved repeatedly.
void TestRtf::readsWordProcessorFixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const QByteArray bytes = fixture(file);
    QVERIFY(RtfReader::isRtf(bytes));
    QTextDocument doc;
    RtfReader::read(bytes, &doc);
    QCOMPARE(dump(doc), expected.split(QLatin1Char('\n')));
    // Reading fills the document through edits, yet it must not count as changed by the user
    // afterwards.
    QVERIFY(!doc.isModified());

    const QByteArray written = RtfWriter::write(&doc);
    QTextDocument again;
    RtfReader::read(written, &again);
    QCOMPARE(dump(again), expected.split(QLatin1Char('\n')));
    QCOMPARE(RtfWriter::write(&again), written);
}

// Each row is a function that fills an empty document through a cursor standing at its start. No
// expected text is needed, as the test compares the copy with the original.
void TestRtf::keepsEveryFormatThroughWriteAndRead_data()
{
    QTest::addColumn<Builder>("build");

    QTest::newRow("character formats") << Builder([](QTextDocument &, QTextCursor &c) {
        QTextCharFormat f = run(QStringLiteral("Arial"), 10);
        c.insertText(QStringLiteral("plain "), f);
        f.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("bold "), f);
        f.setFontItalic(true);
        c.insertText(QStringLiteral("bold italic "), f);
        // 13.5 points is there because RTF counts font sizes in half points, which makes it 27.
        // Rounding to whole points would lose it.
        f = run(QStringLiteral("Times New Roman"), 13.5);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
        f.setForeground(QColor(10, 20, 30));
        f.setBackground(QColor(Qt::yellow));
        c.insertText(QStringLiteral("under struck coloured"), f);
        f = run(QStringLiteral("Courier New"), 72);
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        c.insertText(QStringLiteral("up"), f);
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        f.setForeground(QColor(10, 20, 30));
        c.insertText(QStringLiteral("down"), f);
        // Without a format insertText carries on the one before the cursor, so this text joins the
        // lowered Courier New run.
        c.insertText(QStringLiteral(" default"));
    });
    QTest::newRow("paragraph formats") << Builder([](QTextDocument &, QTextCursor &c) {
        const QTextCharFormat f = run(QStringLiteral("Arial"), 12);
        const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        for (int i = 0; i < 4; ++i) {
            QTextBlockFormat bf;
            bf.setAlignment(aligns[i]);
            bf.setLeftMargin(i * 12);
            bf.setRightMargin(i * 6);
            // The fourth paragraph has a negative first line, a hanging indent of 24 inside a left
            // margin of 36.
            bf.setTextIndent(i == 3 ? -24 : i * 8);
            bf.setTopMargin(i * 2);
            // 4.2 pixels is no whole pixel but exactly 63 twips, so the fraction can survive the
            // way through RTF unchanged, as can its multiples 8.4 and 12.6.
            bf.setBottomMargin(i * 4.2);
            // A new document already has one paragraph. The first pass formats that one, since
            // inserting a block would leave an empty paragraph ahead of it.
            if (i > 0)
                c.insertBlock(bf);
            else
                c.setBlockFormat(bf);
            c.insertText(QStringLiteral("paragraph %1").arg(i), f);
        }
        // insertBlock without a format copies the paragraph before, so the empty paragraph made
        // here is justified with the same margins, and those must survive without any text to
        // carry them.
        c.insertBlock();
        c.insertBlock();
        c.insertText(QStringLiteral("after two empty paragraphs"), f);
    });
    QTest::newRow("every list kind") << Builder([](QTextDocument &, QTextCursor &c) {
        c.insertText(QStringLiteral("Lists"), run(QStringLiteral("Arial"), 11));
        addList(c, QTextListFormat::ListDisc, {QStringLiteral("disc"), QStringLiteral("disc 2")});
        // A plain paragraph between most of the lists keeps them apart. The two decimal lists
        // below follow each other directly instead, so "one again" must come back as #1 and not as
        // #4 of the list before.
        c.insertBlock(QTextBlockFormat());
        addList(c, QTextListFormat::ListDecimal, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        addList(c, QTextListFormat::ListDecimal, {QStringLiteral("one again")});
        c.insertBlock(QTextBlockFormat());
        addList(c, QTextListFormat::ListLowerRoman, {QStringLiteral("i"), QStringLiteral("ii"), QStringLiteral("iii"), QStringLiteral("iv")});
        c.insertBlock(QTextBlockFormat());
        addList(c, QTextListFormat::ListUpperRoman, {QStringLiteral("I"), QStringLiteral("II")});
        c.insertBlock(QTextBlockFormat());
        addList(c, QTextListFormat::ListLowerAlpha, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("("), QStringLiteral(")"));
        c.insertBlock(QTextBlockFormat());
        // Both prefix and suffix are empty, so the writer must not fall back to a full stop.
        addList(c, QTextListFormat::ListUpperAlpha, {QStringLiteral("A")}, QString(), QString());
        // Ends the document with a list item that has no text. Its paragraph and its list
        // membership have to be kept although there is no run to write.
        addList(c, QTextListFormat::ListCircle, {QStringLiteral("last, empty follows"), QString()});
    });
    QTest::newRow("interleaved lists of one kind") << Builder([](QTextDocument &, QTextCursor &c) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListLowerAlpha);
        QTextList *lists[2] = {};
        // Paragraphs 0, 2 and 4 go to one list and 1 and 3 to another of the same style, so the
        // numbers run 1, 1, 2, 2, 3. A reader that tells lists apart by style or by neighbourhood
        // alone would count 1 to 5.
        for (int i = 0; i < 5; ++i) {
            // The inserted block inherits the list of the one before it. The add or createList
            // below then moves it to the list it belongs to.
            if (i > 0)
                c.insertBlock();
            // A reference to the array slot, so that a list created below is stored and found
            // again two passes later.
            QTextList *&list = lists[i % 2 == 0 ? 0 : 1];
            if (list)
                list->add(c.block());
            else
                list = c.createList(lf);
            c.insertText(QStringLiteral("item %1").arg(i), run(QStringLiteral("Arial"), 12));
        }
    });
    QTest::newRow("links") << Builder([](QTextDocument &, QTextCursor &c) {
        QTextCharFormat f = run(QStringLiteral("Arial"), 12);
        c.insertText(QStringLiteral("go to "), f);
        QTextCharFormat link = f;
        link.setAnchor(true);
        // Quotes and backslashes have meaning inside a HYPERLINK instruction, so this address
        // comes back whole only if writer and reader agree on how they are escaped.
        link.setAnchorHref(QStringLiteral("https://example.org/path?q=\"x\"&r=C:\\dir"));
        link.setFontUnderline(true);
        c.insertText(QStringLiteral("the "), link);
        // The link goes on across a change of weight, so one address spans two runs.
        link.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("site"), link);
        // A second link starts with no text between it and the first, and the two must not be
        // merged.
        link.setAnchorHref(QStringLiteral("mailto:someone@example.org"));
        c.insertText(QStringLiteral("mail"), link);
        c.insertText(QStringLiteral(" now"), f);
    });
    QTest::newRow("text needing escapes") << Builder([](QTextDocument &, QTextCursor &c) {
        const QTextCharFormat f = run(QStringLiteral("Arial"), 12);
        // Braces and backslashes are RTF syntax and must be escaped, and the tab must come back as
        // a tab and not as a space.
        c.insertText(QStringLiteral("{braces} \\back\\slash\\ tab\there "), f);
        c.insertText(QString(QChar::LineSeparator) + QStringLiteral("soft break"), f);
        c.insertText(QStringLiteral(" \u00e9\u20ac\u00a0\u2014 \u043f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c \U0001F600 "), f);
        // The family name itself is outside ASCII, so the font table needs the same care as the
        // text.
        c.insertText(QStringLiteral("\u00fcber"), run(QStringLiteral("\u5fae\u8f6f\u96c5\u9ed1"), 12));
    });
    QTest::newRow("image") << Builder([](QTextDocument &doc, QTextCursor &c) {
        // The picture is known to the document only under this name, and the image formats refer
        // to it by that name.
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("mem:red")), redImage());
        c.insertText(QStringLiteral("before "), run(QStringLiteral("Arial"), 12));
        QTextImageFormat image;
        image.setName(QStringLiteral("mem:red"));
        c.insertImage(image);
        // The same picture is inserted again with a size of its own: the dump shows 4x2 for the
        // first and 40x30 for the second, both with 4x2 pixels.
        image.setWidth(40);
        image.setHeight(30);
        c.insertImage(image);
        c.insertText(QStringLiteral(" after"), run(QStringLiteral("Arial"), 12));
    });
    QTest::newRow("empty document") << Builder([](QTextDocument &, QTextCursor &) {});
    QTest::newRow("only empty paragraphs") << Builder([](QTextDocument &, QTextCursor &c) {
        c.insertBlock();
        c.insertBlock();
    });
}

void TestRtf::keepsEveryFormatThroughWriteAndRead()
{
    QFETCH(Builder, build);
    QTextDocument original;
    QTextCursor cursor(&original);
    build(original, cursor);

    const QByteArray written = RtfWriter::write(&original);
    // char may be signed, in which case bytes from 0x80 up are negative and would pass the
    // comparison. The cast to unsigned char makes them count.
    for (const char byte : written)
        QVERIFY2(static_cast<unsigned char>(byte) < 0x80, "RTF output must be plain ASCII");
    QVERIFY(RtfReader::isRtf(written));

    QTextDocument copy;
    RtfReader::read(written, &copy);
    QCOMPARE(dump(copy), dump(original));
    // Checked as well as the dump, because toPlainText keeps the placeholder character of each
    // picture that the dump leaves out.
    QCOMPARE(copy.toPlainText(), original.toPlainText());
    QCOMPARE(RtfWriter::write(&copy), written);
}

// Compares bytes rather than reading back, as our own reader would also accept forms that other
// programs do not.
void TestRtf::writesListsAndLinksInTheFormEveryReaderKnows()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("x"));
    addList(c, QTextListFormat::ListDisc, {QStringLiteral("dot")});
    // No paragraph is inserted after this list, so the link below becomes part of its second item.
    addList(c, QTextListFormat::ListUpperRoman, {QStringLiteral("one"), QStringLiteral("two")});
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/?q=\"a b\""));
    c.insertText(QStringLiteral("site"), link);
    const QByteArray rtf = RtfWriter::write(&doc);

    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset0 ")); // \deff0 is a text font, not Symbol
    QVERIFY(rtf.contains("\\fcharset2 Symbol;}"));
    // \pntext holds the marker as ready text for readers that do not know \pn. The bullet is
    // character B7 in font 2, which has to be the Symbol font of the table.
    QVERIFY(rtf.contains("{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}"));
    QVERIFY(rtf.contains("{\\pntext I.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pnucrm{\\pntxta .}}"));
    QVERIFY(rtf.contains("{\\pntext II.\\tab}"));
    // A quote inside the address as %22: readers differ on \".
    QVERIFY(rtf.contains("{\\field{\\*\\fldinst HYPERLINK \"https://example.org/?q=%22a b%22\"}{\\fldrslt{"));
    // Writing a second time gives the same bytes, so the writer neither changes the document nor
    // carries anything over between calls.
    QCOMPARE(RtfWriter::write(&doc), rtf);
}

namespace {

// One, (a) detail, two, (a) again: an outer numbered list with a lettered list
// nested twice, and a link whose address holds quotes.
void buildNestedListsAndQuotedLink(QTextDocument &doc)
{
    // Both list formats keep Qt's default indent of 1, so the inner items stand deeper only
    // through their block margin, 48 against 24.
    QTextCursor c(&doc);
    const QTextCharFormat f = run(QStringLiteral("Arial"), 12);
    c.insertText(QStringLiteral("Plan"), f);
    QTextListFormat outer;
    outer.setStyle(QTextListFormat::ListDecimal);
    outer.setNumberSuffix(QStringLiteral("."));
    QTextListFormat inner;
    inner.setStyle(QTextListFormat::ListLowerAlpha);
    inner.setNumberPrefix(QStringLiteral("("));
    inner.setNumberSuffix(QStringLiteral(")"));
    QTextBlockFormat level0;
    level0.setLeftMargin(24);
    QTextBlockFormat level1;
    level1.setLeftMargin(48);
    c.insertBlock(level0);
    QTextList *numbers = c.createList(outer);
    c.insertText(QStringLiteral("one"), f);
    c.insertBlock(level1);
    c.createList(inner);
    c.insertText(QStringLiteral("detail"), f);
    c.insertBlock(level0);
    // Puts "two" back into the outer list, which makes it item 2 although another list stands
    // between.
    numbers->add(c.block());
    c.insertText(QStringLiteral("two"), f);
    c.insertBlock(level1);
    // A new list instead of adding to the first inner one, so "again" starts over at (a).
    c.createList(inner);
    c.insertText(QStringLiteral("again"), f);
    // A plain block format takes the last paragraph out of the list.
    c.insertBlock(QTextBlockFormat());
    QTextCharFormat link = f;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/find?q=\"two words\""));
    c.insertText(QStringLiteral("search"), link);
}

} // namespace

// Checks the bytes of the list table first, then what our reader makes of them.
void TestRtf::writesNestedListsInTheListTableForm()
{
    QTextDocument doc;
    buildNestedListsAndQuotedLink(doc);
    const QByteArray rtf = RtfWriter::write(&doc);
    QVERIFY(rtf.contains("{\\*\\listtable\n{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelnfcn0"));
    // The first byte of \leveltext is the length: 2 characters, the number of level 0 and a full
    // stop. \levelnumbers says that the number stands at position 1. On the inner level below,
    // "(", number and ")" make 3 characters with the number at position 2.
    QVERIFY(rtf.contains("{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"));
    QVERIFY(rtf.contains("{\\listlevel\\levelnfc4\\levelnfcn4"));
    QVERIFY(rtf.contains("{\\leveltext\\'03(\\'01);}{\\levelnumbers\\'02;}"));
    QVERIFY(rtf.contains("{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"));
    // Both forms on each item: the list table for readers that know levels, \pn for the rest.
    QVERIFY(rtf.contains("{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pndec{\\pntxta .}}\\ls1\\ilvl0"));
    // Two separate inner lists in the document share \ls1\ilvl1, and both start at (a). The reader
    // has to begin a new inner list after the outer item "two" to get them back.
    QCOMPARE(rtf.count("{\\pntext (a)\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pnlcltr{\\pntxtb (}{\\pntxta )}}\\ls1\\ilvl1"), 2);
    QVERIFY(rtf.contains("{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pndec{\\pntxta .}}\\ls1\\ilvl0"));

    QTextDocument copy;
    RtfReader::read(rtf, &copy);
    QCOMPARE(dump(copy), dump(doc));
    // Spelled out in addition to the comparison above, which alone would pass if the builder made
    // something else. li64 is margin 24 plus one list indent of 40, li88 is 48 plus 40. The quotes
    // in the address are back, although they are written as %22.
    QCOMPARE(dump(copy), QStringList({
        QStringLiteral("|[Arial,12]Plan"),
        QStringLiteral("decimal#1 _. li64|[Arial,12]one"),
        QStringLiteral("alpha#1 (_) li88|[Arial,12]detail"),
        QStringLiteral("decimal#2 _. li64|[Arial,12]two"),
        QStringLiteral("alpha#1 (_) li88|[Arial,12]again"),
        QStringLiteral("|[Arial,12,href=https://example.org/find?q=\"two words\"]search"),
    }));
    QCOMPARE(RtfWriter::write(&copy), rtf);
}

// The expected text and list belong together: content may be shown in part and still be named as
// not kept.
void TestRtf::namesWhatItCannotKeep_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("notKept");
    // Turned into hex digits because that is how \pict holds its data when \bin is not used.
    const QByteArray png = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC").toHex();
    // Nothing may be named here: the metafile in \nonshppict is only a second form of the picture
    // before it, and unknown \* groups are meant to be skipped. The closing \par ends the last
    // paragraph and adds no empty one.
    QTest::newRow("everything kept") << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"https://x.org\"}{\\fldrslt link}}"
                                                   "{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}"
                                                   "{\\info{\\title t}}{\\*\\unknown u}\\par}")
                                     << QStringLiteral("alink\uFFFC") << QStringList();
    QTest::newRow("embedded object, its picture shown") << QByteArray("{\\rtf1 a{\\object\\objemb{\\*\\objclass Excel}{\\*\\objdata 0102}"
                                                   "{\\result{\\pict\\pngblip " + png + "}}}b}")
                                     << QStringLiteral("a\uFFFCb") << QStringList{"embedded objects"};
    // PAGE appears twice but is named once, and "date" is listed in capitals. The names stand in
    // the order in which they were first met.
    QTest::newRow("fields other than links, results kept") << QByteArray("{\\rtf1 p{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} "
                                                   "{\\field{\\*\\fldinst  date \\\\@ \"d\"}{\\fldrslt 5}}{\\field{\\*\\fldinst PAGE}{\\fldrslt 4}}}")
                                     << QStringLiteral("p3 54") << QStringList{"fields other than links (PAGE, DATE)"};
    // \header and \footerf fall under one name. The two spaces around the skipped groups show that
    // the text closes up with nothing added.
    QTest::newRow("footnotes, comments, headers") << QByteArray("{\\rtf1{\\header head}{\\footerf foot}text{\\*\\footnote note}"
                                                   "{\\*\\annotation remark} end}")
                                     << QStringLiteral("text end")
                                     << QStringList{"headers and footers", "footnotes", "comments"};
    // \shp and \do are two ways to write a drawing and are named together. Neither the text in the
    // boxes nor the older form in \shprslt is shown.
    QTest::newRow("drawing objects and text boxes") << QByteArray("{\\rtf1 x{\\shp{\\*\\shpinst{\\shptxt boxed}}{\\shprslt old}}"
                                                   "{\\*\\do\\dobxpage{\\dptxbx text}} y}")
                                     << QStringLiteral("x y") << QStringList{"drawing objects"};
    // The \pngblip group holds nine bytes, too few for a picture. It counts as damaged, while a
    // kind that is not supported is named by its format.
    QTest::newRow("pictures in other forms, damaged ones") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0100}{\\pict\\emfblip 01}"
                                                   "{\\pict\\dibitmap0 28}{\\pict\\pngblip 89504e470d0a1a0a00}b}")
                                     << QStringLiteral("ab")
                                     << QStringList{"pictures in a form that cannot be shown (Windows Metafile)",
                                                    "pictures in a form that cannot be shown (Enhanced Metafile)",
                                                    "pictures in a form that cannot be shown (Windows bitmap)", "damaged pictures"};
    // The newline at the start is the paragraph Qt keeps ahead of a table. \nestcell ends an inner
    // cell and becomes a tab.
    QTest::newRow("a table inside a table") << QByteArray("{\\rtf1\\trowd\\cellx900\\intbl a\\itap2 b\\nestcell"
                                                   "{\\*\\nesttableprops\\trowd\\cellx300\\nestrow}\\itap1\\cell\\row}")
                                     << QStringLiteral("\nab\t\n") << QStringList{"tables inside tables (their cells are shown as text)"};
    // The object and the field lie inside the footnote, which is dropped as a whole, so naming
    // them too would tell the user nothing new.
    QTest::newRow("inside skipped content nothing more is named") << QByteArray("{\\rtf1{\\*\\footnote{\\object x}{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}z}")
                                     << QStringLiteral("z") << QStringList{"footnotes"};
}

void TestRtf::namesWhatItCannotKeep()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QStringList, notKept);
    QTextDocument doc;
    // Starts with an entry of its own to show that read replaces the list rather than adding to
    // it.
    QStringList named{QStringLiteral("left over")};
    // read returns true exactly when the list of things not kept is empty.
    QCOMPARE(RtfReader::read(rtf, &doc, {}, &named), notKept.isEmpty());
    QCOMPARE(named, notKept);
    QCOMPARE(doc.toPlainText(), text);
}

void TestRtf::readsRaisedAndLoweredTextInEveryForm()
{
    // \\up and \\dn are how LibreOffice writes super- and subscript.
    QTextDocument doc;
    RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a{\\super b}{\\sub c}{\\up8 d}{\\dn2 e}{\\up8 f\\up0 g}"
                    "{\\super h\\nosupersub i}j\\par}", &doc);
    QCOMPARE(dump(doc), QStringList{QStringLiteral(
        "|[Arial,10]a[Arial,10,super]b[Arial,10,sub]c[Arial,10,super]d[Arial,10,sub]e[Arial,10,super]f[Arial,10]g"
        "[Arial,10,super]h[Arial,10]ij")});
}

namespace {

// Each table of a document as rows of cells, a cell's paragraphs joined by '/'.
QList<QStringList> tableTexts(const QTextDocument &doc, int index = 0)
{
    // Stays empty when the document has no table at this index. Only tables directly in the root
    // frame are looked at.
    QList<QStringList> rows;
    int seen = 0;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        const auto *table = qobject_cast<const QTextTable *>(it.currentFrame());
        // seen is counted up only when the frame is a table, as the first half of the condition
        // skips everything else. Index 0 is therefore the first table, wherever it stands.
        if (!table || seen++ != index)
            continue;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // Selects from the first to the last position of the cell. selectedText marks the
                // paragraph breaks with U+2029, which the next lines turn into the '/'.
                QTextCursor from = cell.firstCursorPosition();
                from.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                cells.append(from.selectedText().replace(QChar::ParagraphSeparator, u'/'));
            }
            rows.append(cells);
        }
    }
    return rows;
}

const QTextTable *firstTable(const QTextDocument &doc)
{
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
            return table;
    }
    return nullptr;
}

// The paragraphs outside tables.
QStringList outsideTables(const QTextDocument &doc)
{
    QStringList texts;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        // The iterator of a frame gives either a child frame or a block. Where there is no frame
        // the current block is a paragraph at the top level.
        if (!it.currentFrame())
            texts.append(it.currentBlock().text());
    }
    return texts;
}

} // namespace

void TestRtf::keepsTablesThroughWriteAndRead()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Before"), run(QStringLiteral("Arial"), 12));
    QTextTableFormat format;
    format.setBorder(2);
    format.setCellPadding(4);
    // Widths per column, while RTF gives the right edge of each cell: 100, 150 and 350 pixels,
    // hence \cellx1500 and \cellx2250 below. The reader has to subtract neighbours to get the
    // widths back.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 50),
                                      QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *table = c.insertTable(2, 3, format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A1"));
    QTextCursor b1 = table->cellAt(0, 1).firstCursorPosition();
    QTextCharFormat bold = run(QStringLiteral("Arial"), 12);
    bold.setFontWeight(QFont::Bold);
    b1.insertText(QStringLiteral("B1"), bold);
    // Makes a second paragraph inside the same cell, which must not come back as another cell or
    // row.
    b1.insertBlock();
    b1.insertText(QStringLiteral("second {line}"));
    table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("C2"));
    // insertTable leaves the cursor in the first cell, so it has to move out before the text after
    // the table is added.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("After"));

    const QByteArray written = RtfWriter::write(&doc);
    // \brdrw30 is the border of 2 pixels at 15 twips each.
    QVERIFY2(written.contains("\\trowd") && written.contains("\\cellx1500") && written.contains("\\cellx2250")
             && written.contains("\\brdrw30") && written.contains("\\intbl") && written.contains("\\row"), written.constData());
    QTextDocument back;
    RtfReader::read(written, &back);
    const QList<QStringList> expected{{"A1", "B1/second {line}", ""}, {"", "", "C2"}};
    QCOMPARE(tableTexts(back), expected);
    QCOMPARE(outsideTables(back), (QStringList{"Before", "After"}));
    const QTextTable *read = firstTable(back);
    QVERIFY(read);
    QCOMPARE(read->format().border(), 2.0);
    QCOMPARE(read->format().cellPadding(), 4.0);
    QCOMPARE(read->format().columnWidthConstraints(), format.columnWidthConstraints());
    // tableTexts compares text alone, so the format inside a cell is checked here by itself.
    QCOMPARE(read->cellAt(0, 1).firstCursorPosition().block().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(RtfWriter::write(&back), written);
}

void TestRtf::readsTablesAsWordProcessorsWriteThem_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("outside");
    using Rows = QList<QStringList>;
    // Word repeats the row's definition in a group before \\row; LibreOffice writes it once, first.
    QTest::newRow("word") << QByteArray("{\\rtf1 intro\\par\\trowd\\trgaph108\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell"
                                        "\\pard\\intbl{\\trowd\\trgaph108\\cellx1000\\cellx2000\\row}"
                                        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\par d\\cell\\cell\\row\\pard outro\\par}")
                          << Rows{{"a", "b"}, {"c/d", ""}} << QStringList{"intro", "outro"};
    // The first row has two cells and the second three. The table takes the width of the widest
    // row, and the short row is filled up with an empty cell. The two empty strings outside are
    // the paragraphs Qt keeps before and after a table.
    QTest::newRow("table first, empty cells, a wider row") << QByteArray("{\\rtf1\\trowd\\cellx500\\intbl\\cell x\\cell\\row"
                                        "\\trowd\\cellx500\\cellx900\\cellx1200\\intbl 1\\cell 2\\cell 3\\cell\\row}")
                          << Rows{{"", "x", ""}, {"1", "2", "3"}} << QStringList{"", ""};
    // Only the first table's cells are compared. That the second one is a table too shows in the
    // paragraphs outside, where "b" does not appear.
    QTest::newRow("two tables apart") << QByteArray("{\\rtf1\\trowd\\cellx500\\intbl a\\cell\\row\\pard between\\par"
                                        "\\trowd\\cellx500\\intbl b\\cell\\row}")
                          << Rows{{"a"}} << QStringList{"", "between", ""};
    // The inner cells become text of the outer cell, each ended by a tab. The inner \trowd and
    // \nestrow must not disturb the outer row's definition.
    QTest::newRow("nested table read flat into its cell") << QByteArray("{\\rtf1\\trowd\\cellx900\\intbl outer "
                                        "\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx300\\nestrow}"
                                        "\\itap1\\cell\\row}")
                          << Rows{{"outer in1\tin2\t"}} << QStringList{"", ""};
}

void TestRtf::readsTablesAsWordProcessorsWriteThem()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, outside);
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    QCOMPARE(tableTexts(doc), rows);
    QCOMPARE(outsideTables(doc), outside);
    // What we write of it reads back the same.
    QTextDocument again;
    RtfReader::read(RtfWriter::write(&doc), &again);
    QCOMPARE(tableTexts(again), rows);
    QCOMPARE(outsideTables(again), outside);
}

void TestRtf::writesPlainTextWithListMarkersAndTableCells()
{
    QTextDocument doc;
    buildNestedListsAndQuotedLink(doc);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    // Starts a paragraph with plain formats, so that the link at the end of the built document
    // does not run on. It stays empty ahead of the table and is the empty string in the expected
    // lines.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextTable *table = c.insertTable(2, 3);
    // insertText starts a new paragraph at a newline, so the fifth cell holds two paragraphs.
    const QStringList cells{"A1", "B1", "", "A2", "B\nwith two lines", "C2"};
    // Filled row by row: index 4 lands in row 1, column 1.
    for (int i = 0; i < cells.size(); ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString(cells[i]).replace(QStringLiteral("\\n"), QString(QChar::ParagraphSeparator)));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("after"));
    // Markers are written out as text, with two spaces before those of the nested level. Cells are
    // split by tabs and an empty last cell keeps its tab, while the two paragraphs of one cell are
    // joined by a space so that a row stays on one line.
    QCOMPARE(DocumentText::plainText(doc).split(u'\n'), (QStringList{
        QStringLiteral("Plan"), QStringLiteral("1. one"), QStringLiteral("  (a) detail"), QStringLiteral("2. two"),
        QStringLiteral("  (a) again"), QStringLiteral("search"), QString(),
        QStringLiteral("A1\tB1\t"), QStringLiteral("A2\tB with two lines\tC2"), QStringLiteral("after")}));
}

void TestRtf::readsAndWritesLineSpacing()
{
    // With \slmult1 the value counts in 240ths of a line, so 360 is 150 percent. With \slmult0 it
    // is twips: -300 means exactly 20 pixels and 280 means at least 18.6667. The third paragraph
    // has the two words in the other order, and the last one sets spacing that \pard takes back.
    const QByteArray bytes = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                             "\\sl360\\slmult1 half again\\par\\pard\\sl-300\\slmult0 exactly\\par\\pard\\slmult0\\sl280 at least\\par"
                             "\\pard\\sl240\\slmult1 single\\par\\pard\\sl360\\slmult1\\pard reset}";
    QTextDocument doc;
    RtfReader::read(bytes, &doc);
    // 240 with \slmult1 is plain single spacing, so the fourth paragraph must carry no line height
    // at all.
    const QStringList expected = {
        QStringLiteral("line-percent-150|[Arial,12]half again"),
        QStringLiteral("line-fixed-20|[Arial,12]exactly"),
        QStringLiteral("line-least-18.6667|[Arial,12]at least"),
        QStringLiteral("|[Arial,12]single"),
        QStringLiteral("|[Arial,12]reset"),
    };
    QCOMPARE(dump(doc), expected);

    const QByteArray written = RtfWriter::write(&doc);
    QVERIFY(written.contains("\\sl360\\slmult1"));
    QVERIFY(written.contains("\\sl-300\\slmult0"));
    QVERIFY(written.contains("\\sl280\\slmult0"));
    QTextDocument again;
    RtfReader::read(written, &again);
    QCOMPARE(dump(again), expected);
    QCOMPARE(RtfWriter::write(&again), written);
}

// Checks the nested form against a reader that is not ours. It runs only where the program is
// installed and is skipped otherwise.
void TestRtf::libreOfficeReadsNestedListsAndQuotedLinks()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed; our own reader covers these in writesNestedListsInTheListTableForm");

    QTextDocument doc;
    buildNestedListsAndQuotedLink(doc);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The result has the same file name as the input, so it needs a folder of its own.
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    QFile file(dir.filePath(QStringLiteral("note.rtf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RtfWriter::write(&doc));
    // Closed before the other program starts, so that everything written has reached the file.
    file.close();

    // LibreOffice reads our file and writes it again as RTF of its own, which our reader then reads.
    QProcess process;
    // A profile inside the temporary folder keeps the run apart from the user's own settings and
    // from an instance that is already open.
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                            QStringLiteral("rtf"), QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), file.fileName()});
    // Three minutes, since the first start with an empty profile also has to create that profile.
    QVERIFY(process.waitForFinished(180000));
    QCOMPARE(process.exitCode(), 0);
    QFile converted(dir.filePath(QStringLiteral("out/note.rtf")));
    QVERIFY(converted.open(QIODevice::ReadOnly));
    const QByteArray theirs = converted.readAll();
    QVERIFY2(theirs.contains("\\ilvl1"), "the nested items stay on the second level");

    QTextDocument back;
    RtfReader::read(theirs, &back);
    QTextBlock one, detail, two, again;
    // Paragraphs are found by their text and compared by structure instead of by dump, as the
    // other program may choose its own margins and formats.
    for (QTextBlock block = back.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text == QLatin1String("one")) one = block;
        else if (text == QLatin1String("detail")) detail = block;
        else if (text == QLatin1String("two")) two = block;
        else if (text == QLatin1String("again")) again = block;
    }
    // textList returns null for an invalid block too, so this also fails when one of the four
    // paragraphs was not found.
    QVERIFY(one.textList() && detail.textList() && two.textList() && again.textList());
    QCOMPARE(one.textList(), two.textList());
    QVERIFY(detail.textList() != one.textList());
    QVERIFY(detail.blockFormat().leftMargin() > one.blockFormat().leftMargin());
    QCOMPARE(detail.textList()->format().style(), QTextListFormat::ListLowerAlpha);
    // Item number 0 means that "again" begins its list and does not carry on from "detail".
    QCOMPARE(again.textList()->itemNumber(again), 0);

    QString href;
    for (QTextBlock block = back.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                href = it.fragment().charFormat().anchorHref();
        }
    }
    QCOMPARE(href, QStringLiteral("https://example.org/find?q=\"two words\""));
}

void TestRtf::readsGroupsNestedTooDeeplyAsFlatTextAndSaysSo()
{
    QTextDocument doc;
    QStringList notKept;
    // Its page header is the one thing it holds that a note cannot.
    QVERIFY(!RtfReader::read(fixture(QStringLiteral("groups.rtf")), &doc, {}, &notKept));
    QCOMPARE(notKept, QStringList{QStringLiteral("headers and footers")});
    // The 1500 groups lie beyond the depth at which the reader still follows formats. The text on
    // both sides and inside must be whole, and only the bold is given up.
    const QByteArray deep = "{\\rtf1 before " + QByteArray(1500, '{') + "\\b deep" + QByteArray(1500, '}') + " after}";
    QVERIFY(!RtfReader::read(deep, &doc, {}, &notKept));
    QCOMPARE(notKept, QStringList{QStringLiteral("groups nested too deeply (their text is shown without its formatting)")});
    QCOMPARE(doc.toPlainText(), QStringLiteral("before deep after"));
    // Plain text has no formats to lose, so read reports success. The list argument may be left
    // out.
    QVERIFY(RtfReader::read(QByteArray("plain text"), &doc));
}

void TestRtf::unrtfReadsOurOutputBack()
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        QSKIP("unrtf is not installed (scripts/install-deps.sh installs it)");

    QTextDocument doc;
    QTextCursor c(&doc);
    const QTextCharFormat f = run(QStringLiteral("Arial"), 12);
    c.insertText(QStringLiteral("Plain {text} \\ here"), f);
    QTextCharFormat bold = f;
    bold.setFontWeight(QFont::Bold);
    c.insertBlock();
    c.insertText(QStringLiteral("Caf\u00e9 \u20ac5 \u2014 \u201cquoted\u201d"), bold);
    c.insertBlock();
    c.insertText(QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c \u00fc"), f);
    QTextCharFormat link = f;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/"));
    c.insertBlock();
    c.insertText(QStringLiteral("a "), f);
    c.insertText(QStringLiteral("link"), link);
    addList(c, QTextListFormat::ListDecimal, {QStringLiteral("first"), QStringLiteral("second")});

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("out.rtf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RtfWriter::write(&doc));
    file.close();

    // unrtf's text mode prints only the 8-bit fallbacks; its HTML mode reads \uN.
    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), QStringLiteral("--nopict"), file.fileName()});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QTextDocument html;
    // The HTML is read back through a second document, so the comparison does not depend on how
    // unrtf writes its tags.
    html.setHtml(QString::fromUtf8(process.readAllStandardOutput()));
    QStringList lines = html.toPlainText().split(QLatin1Char('\n'));
    // Runs of spaces and empty lines come from the layout of the HTML and say nothing about our
    // output, so they are taken out before comparing.
    for (QString &line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    // toPlainText adds no list markers, so "1." and "2." are here because unrtf printed them as
    // text.
    QCOMPARE(lines, QStringList({
        QStringLiteral("Plain {text} \\ here"),
        QStringLiteral("Caf\u00e9 \u20ac5 \u2014 \u201cquoted\u201d"),
        QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c \u00fc"),
        QStringLiteral("a link"),
        QStringLiteral("1. first"),
        QStringLiteral("2. second"),
    }));
}

void TestRtf::readsBytesThatAreNotRtfAsPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is split before the "e" because a \x escape takes in every hex digit that
    // follows, and e is one. CRLF, a lone CR and a lone LF each count as one line break.
    QTest::newRow("UTF-8 with CRLF") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\nzwei\rdrei") << QStringLiteral("Gr\u00fc\u00dfe\nzwei\ndrei");
    // The byte FC cannot occur in UTF-8, so these bytes have to be read as Windows-1252, where 80
    // is the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("Gr\xfc\xdf" "e \x80") << QStringLiteral("Gr\u00fc\u00dfe \u20ac");
    // The length is given because the data holds a zero byte, at which a plain literal would end.
    // The 9 bytes include the literal's closing zero, which is dropped as well, while the tab is
    // kept.
    QTest::newRow("control characters dropped") << QByteArray("a\x01" "b\0c\td\x7f", 9) << QStringLiteral("abc\td");
    // Without the whole "{\rtf" at the start the bytes are text and are shown as they are, braces
    // included.
    QTest::newRow("almost RTF") << QByteArray("{\\rt x}") << QStringLiteral("{\\rt x}");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestRtf::readsBytesThatAreNotRtfAsPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(!RtfReader::isRtf(bytes));
    QTextDocument doc;
    // Filled with bold text first, to show that read replaces both the content and the format of
    // the document it gets.
    doc.setHtml(QStringLiteral("<b>old content</b>"));
    RtfReader::read(bytes, &doc);
    QCOMPARE(doc.toPlainText(), text);
    QVERIFY(!doc.begin().charFormat().hasProperty(QTextFormat::FontWeight));
}

// The expected text states what has to be left of each damaged input. Where it matches, the reader
// has also come to an end in reasonable time and memory.
void TestRtf::survivesHostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QByteArray open(100000, '{');
    const QByteArray close(100000, '}');
    QTest::newRow("100000 nested groups") << QByteArray("{\\rtf1 a" + open + "x" + close + "b}") << QStringLiteral("axb");
    QTest::newRow("100000 groups never closed") << QByteArray("{\\rtf1 a" + open + "x") << QStringLiteral("ax");
    QTest::newRow("rows ended twice, a cell after them") << QByteArray("{\\rtf1\\intbl a\\cell\\row\\row\\cell b}")
                                                        << QStringLiteral("\na\n\n\nb\n");
    // The table stops at 63 columns. The first 62 cells hold one x each, and the 63rd takes in the
    // remaining 99938, so no text is lost.
    QTest::newRow("100000 cells in a row") << ("{\\rtf1\\intbl " + QByteArray("x\\cell ").repeated(100000) + "\\row}")
                                           << QStringLiteral("\n") + QStringLiteral("x\n").repeated(62) + QStringLiteral("x").repeated(100000 - 62) + QStringLiteral("\n");
    // The count is far larger than the input. The skip must stop at the end of the data and must
    // not overflow when it is added to the position.
    QTest::newRow("\\bin far beyond the end") << QByteArray("{\\rtf1 a\\bin2147483647 xyz}") << QStringLiteral("a");
    // The three bytes after the space, "}{}", are raw data, so they must not open or close a
    // group.
    QTest::newRow("\\bin data holding braces") << QByteArray("{\\rtf1 a\\bin3 }{}b}") << QStringLiteral("ab");
    // Skipping a destination by counting braces is not enough: the three braces belong to \bin,
    // and the next closing one ends the group, so B is text again.
    QTest::newRow("\\bin inside a skipped destination") << QByteArray("{\\rtf1 A{\\*\\objdata \\bin3 {{{}B\\par}") << QStringLiteral("AB");
    QTest::newRow("\\bin inside an unknown destination") << QByteArray("{\\rtf1 A{\\*\\xyz \\bin2 }}}B}") << QStringLiteral("AB");
    QTest::newRow("negative \\bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-3913?\\u-16191?}") << QStringLiteral("\uf0b7\uc0c1");
    // Values outside 16 bits are dropped together with their fallback character.
    QTest::newRow("\\u out of range") << QByteArray("{\\rtf1 a\\u-70000?\\u99999?b}") << QStringLiteral("ab");
    // -10179 is D83D, the first half of a pair. With no second half after it, it becomes the
    // replacement character U+FFFD.
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 a\\u-10179?b}") << QStringLiteral("a\ufffdb");
    // U+2029, U+FFFC and U+FDD0 are characters that QTextDocument itself uses for paragraphs,
    // objects and frames. Taken from a file as text they would upset its structure, so they are
    // dropped like the zero.
    QTest::newRow("control characters") << QByteArray("{\\rtf1 a\\u0?\\u8233?\\u65532?\\u64976?b}") << QStringLiteral("ab");
    // 65 is "A" and the fallback to skip would be 999999 characters long. Skipping ends with the
    // group, so "bcd" goes and "e" stays.
    QTest::newRow("huge \\uc stops at the group") << QByteArray("{\\rtf1{\\uc999999\\u65 bcd}e}") << QStringLiteral("Ae");
    QTest::newRow("endless control word") << QByteArray("{\\rtf1 a\\" + QByteArray(1000000, 'x') + " b}") << QStringLiteral("ab");
    // The digits go far beyond what an int can hold, so the number must be bounded while it is
    // read.
    QTest::newRow("endless parameter") << QByteArray("{\\rtf1 \\fs" + QByteArray(100000, '9') + " a\\f-" + QByteArray(50, '9') + " b}") << QStringLiteral("ab");
    QTest::newRow("200000 colours") << QByteArray("{\\rtf1{\\colortbl" + QByteArray(200000, ';') + "}\\cf199999 x}") << QStringLiteral("x");
    QByteArray fonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 20000; ++i)
        fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray(300, 'n') + ";}";
    QTest::newRow("20000 long font names") << QByteArray(fonts + "}\\f19999 x}") << QStringLiteral("x");
    // The first closing brace ends the document, and whatever follows is not read as text.
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}}b") << QStringLiteral("a");
    QTest::newRow("truncated escape") << QByteArray("{\\rtf1 a\\'4") << QStringLiteral("a");
    QTest::newRow("truncated control word") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    QTest::newRow("picture never closed") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47") << QStringLiteral("a");
    // Only the field's result is shown, and here it is empty. The address in the instruction must
    // not turn up as text.
    QTest::newRow("remote picture field") << QByteArray("{\\rtf1{\\field{\\*\\fldinst INCLUDEPICTURE \"http://127.0.0.1:1/x.png\" \\\\d}{\\fldrslt}}z}") << QStringLiteral("z");
}

void TestRtf::survivesHostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTextDocument doc;
    RtfReader::read(bytes, &doc);
    QCOMPARE(doc.toPlainText(), text);
    QTextDocument again;
    // Whatever was built from the damaged input has to be a document the writer can handle, and
    // its text must come back the same.
    RtfReader::read(RtfWriter::write(&doc), &again);
    QCOMPARE(again.toPlainText(), text);
}

// Cuts each fixture after every possible byte, so words, escapes, groups and picture data are all
// broken off somewhere. Cuts inside the opening "{\rtf" are read as plain text. No expected text
// exists for a cut, so the test asks only that it survives writing and reading.
void TestRtf::survivesEveryTruncationOfAFixture()
{
    for (const QString &name : {QStringLiteral("groups.rtf"), QStringLiteral("listtable.rtf"), QStringLiteral("picture.rtf")}) {
        const QByteArray bytes = fixture(name);
        for (qsizetype length = 0; length <= bytes.size(); ++length) {
            QTextDocument doc;
            RtfReader::read(bytes.left(length), &doc);
            QTextDocument again;
            RtfReader::read(RtfWriter::write(&doc), &again);
            QCOMPARE(again.toPlainText(), doc.toPlainText());
        }
    }
}

// Provides main with the application object that fonts and documents need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
