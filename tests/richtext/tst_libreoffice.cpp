/*
 * Builds one note, writes it as RTF and checks its features twice: after a read by our own reader,
 * and after a trip through LibreOffice to ODT and back. buildNote and checkFeatures belong
 * together, since the words put in by one are the keys by which the other finds formats,
 * paragraphs and cells; change them as a pair. The working directory, the path of soffice and the
 * two encoded pictures are prepared once in initTestCase and shared as members. QVERIFY leaves
 * only the function it stands in, so the test slot asks currentTestFailed after calling a helper
 * that must have succeeded.
 */
#include "richtext/RichTextCommands.h"
#include "richtext/RtfPicture.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "support/TestMain.h"

#include <QBuffer>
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
#include <QUrl>

#include <optional>

// A note with every feature goes through LibreOffice Writer and back: our RTF is
// read by it and saved as ODT, the ODT saved by it as RTF and text, and what it
// wrote is read by us. Each feature must come back as it went out.
class TestLibreOffice final : public QObject
{
    Q_OBJECT

private:
    // Holds the note, each converted file and the LibreOffice profile; QTemporaryDir deletes them
    // all when the test object is destroyed.
    QTemporaryDir m_dir;
    // Stays empty when soffice is not on the search path, and the test then skips itself.
    QString m_soffice;
    QByteArray m_png;
    QByteArray m_jpeg;

    // Even at quality 95 JPEG changes colours slightly, which is why checkFeatures tests its
    // pixels against thresholds and not for equality.
    static QByteArray encoded(const QImage &image, const char *kind)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, kind, 95);
        return bytes;
    }

    // The block numbers used below follow the order of insertion: 0 is the line of styles, 1
    // Centred, 2 to 4 apple, seed and pear, 5 and 6 first and second. A paragraph added further up
    // shifts them all.
    void buildNote(QTextDocument &doc)
    {
        QTextCursor c(&doc);
        QTextCharFormat plain;
        plain.setFontFamilies({QStringLiteral("DejaVu Sans")});
        plain.setFontPointSize(12);
        // Each call starts from a fresh copy of the plain format, so a style set for one word
        // cannot run on into the next.
        const auto put = [&](const QString &text, const std::function<void(QTextCharFormat &)> &change = {}) {
            QTextCharFormat f = plain;
            if (change)
                change(f);
            c.insertText(text, f);
        };
        put(QStringLiteral("Styles "));
        put(QStringLiteral("Bold"), [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
        put(QStringLiteral(" "));
        put(QStringLiteral("Italic"), [](QTextCharFormat &f) { f.setFontItalic(true); });
        put(QStringLiteral(" "));
        put(QStringLiteral("Under"), [](QTextCharFormat &f) { f.setFontUnderline(true); });
        put(QStringLiteral(" "));
        put(QStringLiteral("Struck"), [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
        put(QStringLiteral(" "));
        put(QStringLiteral("Red"), [](QTextCharFormat &f) { f.setForeground(QColor(255, 0, 0)); });
        put(QStringLiteral(" "));
        put(QStringLiteral("Marked"), [](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 0)); });
        put(QStringLiteral(" "));
        put(QStringLiteral("Big"), [](QTextCharFormat &f) {
            f.setFontFamilies({QStringLiteral("DejaVu Serif")});
            f.setFontPointSize(18);
        });
        put(QStringLiteral(" E=mc"));
        put(QStringLiteral("2"), [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
        put(QStringLiteral(" H"));
        // The raised and the lowered digit differ, so checkFeatures can find one by searching for
        // "2 H" and the other by "8 ".
        put(QStringLiteral("8"), [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
        put(QStringLiteral(" \u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u65e5\u672c "));
        put(QStringLiteral("site"), [](QTextCharFormat &f) {
            f.setAnchor(true);
            f.setAnchorHref(QStringLiteral("https://example.org/a?b=1"));
        });

        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centred, plain);
        put(QStringLiteral("Centred"));

        c.insertBlock(QTextBlockFormat(), plain);
        put(QStringLiteral("apple"));
        c.insertBlock(QTextBlockFormat(), plain);
        put(QStringLiteral("seed"));
        c.insertBlock(QTextBlockFormat(), plain);
        put(QStringLiteral("pear"));
        QTextCursor items(&doc);
        items.setPosition(doc.findBlockByNumber(2).position());
        // The selection ends at the start of pear and holds none of its text, yet checkFeatures
        // expects pear in the list: setNumbering has to take in each paragraph the selection
        // touches.
        items.setPosition(doc.findBlockByNumber(4).position(), QTextCursor::KeepAnchor);
        RichTextCommands::setNumbering(items, RichTextCommands::Numbering::Bullet);
        // Only the middle item goes a level deeper, so reading back must rejoin apple and pear in
        // one list around a nested one.
        QTextCursor seed(doc.findBlockByNumber(3));
        QVERIFY(RichTextCommands::changeListLevel(seed, 1));

        c.movePosition(QTextCursor::End);
        // The empty block format matters: insertBlock without one would copy that of pear, and the
        // new paragraph would join the bullet list.
        c.insertBlock(QTextBlockFormat(), plain);
        put(QStringLiteral("first"));
        c.insertBlock(QTextBlockFormat(), plain);
        put(QStringLiteral("second"));
        QTextCursor numbered(&doc);
        numbered.setPosition(doc.findBlockByNumber(5).position());
        numbered.setPosition(doc.findBlockByNumber(6).position(), QTextCursor::KeepAnchor);
        RichTextCommands::setNumbering(numbered, RichTextCommands::Numbering::Arabic);

        c.movePosition(QTextCursor::End);
        c.insertBlock(QTextBlockFormat(), plain);
        put(QStringLiteral("Table:"));
        c.insertBlock(QTextBlockFormat(), plain);
        QTextTable *table = RichTextCommands::insertTable(c, 2, 3);
        QVERIFY(table);
        // Six cells are filled row by row: i = 5 gives row 1 and column 2, and the text C2.
        for (int i = 0; i < 6; ++i) {
            QTextCursor cell = table->cellAt(i / 3, i % 3).firstCursorPosition();
            cell.insertText(QStringLiteral("%1%2").arg(QChar(u'A' + i % 3)).arg(i / 3 + 1), plain);
        }
        // A text document keeps a paragraph after a table, so the end of the document lies below
        // the table and not in its last cell.
        c.movePosition(QTextCursor::End);
        put(QStringLiteral("Pictures: "));
        QString error;
        QVERIFY(RtfPicture::insert(c, m_png, &error));
        put(QStringLiteral(" "));
        QVERIFY(RtfPicture::insert(c, m_jpeg, &error));
        put(QStringLiteral(" end"));
    }

    // Runs LibreOffice on one file; its own profile keeps it apart from any other running.
    std::optional<QString> convert(const QString &file, const QString &to, const QString &outDir)
    {
        QDir().mkpath(outDir);
        QProcess process;
        // The arguments go to the program as a list, without a shell, so paths with spaces need no
        // quoting. The profile must be given as a file URL, not as a plain path.
        process.start(m_soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString(),
                                  QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                                  QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"), outDir, file});
        // Waits up to three minutes. A timeout and a program that failed to start both give false
        // here, so the exit code is read only after a finished run.
        if (!process.waitForFinished(180000) || process.exitCode() != 0)
            return std::nullopt;
        // The format may carry a filter after a colon: "txt:Text (encoded):UTF8" gives the suffix
        // txt. The base name stays the same, so conversions need separate directories; otherwise
        // the returned note.rtf would land on the one that was sent.
        const QString out = outDir + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QLatin1Char('.') + to.section(u':', 0, 0);
        // An exit code of 0 is not taken as proof that a file was written.
        return QFile::exists(out) ? std::optional<QString>(out) : std::nullopt;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The format of the first character of `text` in the document.
    static std::optional<QTextCharFormat> formatOf(const QTextDocument &doc, const QString &text)
    {
        const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
        if (found.isNull())
            return std::nullopt;
        QTextCursor probe = found;
        // A cursor's charFormat describes the character before it, so the probe stands one behind
        // the start. "Bold" begins at 7, after "Styles ", and is read at 8.
        probe.setPosition(found.selectionStart() + 1);
        return probe.charFormat();
    }

    // Compares the whole paragraph, not a part of it. An invalid block comes back when nothing
    // matches; its textList is null, so the list checks fail without a crash.
    static QTextBlock blockOf(const QTextDocument &doc, const QString &text)
    {
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            if (block.text() == text)
                return block;
        }
        return {};
    }

    // Every feature of buildNote, as read back from LibreOffice's RTF.
    void checkFeatures(const QTextDocument &back)
    {
        const auto format = [&](const char *text) {
            const std::optional<QTextCharFormat> f = formatOf(back, QString::fromUtf8(text));
            // A missing word gives an empty format instead of stopping here, and the warning names
            // it in the log beside the check that then fails.
            if (!f)
                qWarning("\"%s\" did not come back", text);
            return f.value_or(QTextCharFormat());
        };
        QVERIFY(format("Bold").fontWeight() >= QFont::DemiBold);
        QVERIFY(format("Italic").fontItalic());
        QVERIFY(format("Under").fontUnderline());
        QVERIFY(format("Struck").fontStrikeOut());
        QVERIFY(!format("Styles").fontWeight() || format("Styles").fontWeight() < QFont::DemiBold);
        QCOMPARE(format("Red").foreground().color(), QColor(255, 0, 0));
        QCOMPARE(format("Marked").background().color(), QColor(255, 255, 0));
        QCOMPARE(format("Big").fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        QCOMPARE(format("Big").fontPointSize(), 18.0);
        QCOMPARE(format("Styles").fontPointSize(), 12.0);
        // formatOf looks at the first character of the match, so "2 H" reads the raised 2, and "
        // H" shows that the raising ended right after it.
        QCOMPARE(format("2 H").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(format("8 ").verticalAlignment(), QTextCharFormat::AlignSubScript);
        QCOMPARE(format(" H").verticalAlignment(), QTextCharFormat::AlignNormal);
        QVERIFY(!back.find(QStringLiteral("\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u65e5\u672c")).isNull());
        QCOMPARE(format("site").anchorHref(), QStringLiteral("https://example.org/a?b=1"));
        QVERIFY(blockOf(back, QStringLiteral("Centred")).blockFormat().alignment() & Qt::AlignHCenter);

        const QTextBlock apple = blockOf(back, QStringLiteral("apple"));
        const QTextBlock seed = blockOf(back, QStringLiteral("seed"));
        const QTextBlock pear = blockOf(back, QStringLiteral("pear"));
        // Has to come before the comparisons below, which follow these pointers.
        QVERIFY(apple.textList() && seed.textList() && pear.textList());
        QCOMPARE(apple.textList(), pear.textList());
        QVERIFY(seed.textList() != apple.textList());
        QVERIFY(seed.blockFormat().leftMargin() > apple.blockFormat().leftMargin());
        QVERIFY(apple.textList()->format().style() == QTextListFormat::ListDisc);
        const QTextBlock first = blockOf(back, QStringLiteral("first"));
        const QTextBlock second = blockOf(back, QStringLiteral("second"));
        QVERIFY(first.textList() && first.textList() == second.textList());
        QCOMPARE(first.textList()->format().style(), QTextListFormat::ListDecimal);
        // itemNumber counts from zero, so 1 is the second item of one continuing list.
        QCOMPARE(second.textList()->itemNumber(second), 1);

        const QTextTable *table = nullptr;
        // currentFrame is null while the iterator stands on a plain paragraph; the cast passes the
        // null on and the loop goes to the next entry.
        for (auto it = back.rootFrame()->begin(); !it.atEnd() && !table; ++it)
            table = qobject_cast<const QTextTable *>(it.currentFrame());
        QVERIFY2(table, "the table came back");
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 3);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(table->cellAt(i / 3, i % 3).firstCursorPosition().block().text(), QStringLiteral("%1%2").arg(QChar(u'A' + i % 3)).arg(i / 3 + 1));
        QVERIFY(table->format().border() > 0);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QCOMPARE(widths.size(), 3);
        // Three equal columns share a text width of 624 pixels, 208 each. Two pixels of slack
        // allow for rounding between units.
        for (const QTextLength &width : widths)
            QVERIFY2(std::abs(width.rawValue() - 208) <= 2, qPrintable(QString::number(width.rawValue())));

        QList<QImage> pictures;
        for (QTextBlock block = back.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat())
                    continue;
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                // The document text holds only the picture's name; the bytes are a resource stored
                // under it. Decoding them here checks the data itself, while the next line checks
                // the size at which it is shown.
                pictures.append(QImage::fromData(back.resource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray()));
                QVERIFY(std::abs(image.width() - 40) <= 1 && std::abs(image.height() - 20) <= 1);
            }
        }
        QCOMPARE(pictures.size(), 2);
        for (const QImage &picture : std::as_const(pictures)) {
            QCOMPARE(picture.size(), QSize(40, 20));
            // The colours meet at x = 20, so both samples lie well inside their halves, away from
            // the edge where JPEG mixes them. The source values 230 and 20 leave 30 or more to
            // each limit.
            const QColor left = picture.pixelColor(5, 10);
            const QColor right = picture.pixelColor(35, 10);
            QVERIFY2(left.red() > 200 && left.blue() < 60 && right.blue() > 200 && right.red() < 60,
                     qPrintable(left.name() + QLatin1Char(' ') + right.name()));
        }
    }

private slots:
    void initTestCase()
    {
        pinTestEnvironment();
        QVERIFY(m_dir.isValid());
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(QColor(230, 20, 20));
        for (int x = 20; x < 40; ++x) {
            for (int y = 0; y < 20; ++y)
                image.setPixelColor(x, y, QColor(20, 20, 230));
        }
        m_png = encoded(image, "PNG");
        m_jpeg = encoded(image, "JPG");
    }

    void everyFeatureSurvivesLibreOfficeBothWays()
    {
        // Without LibreOffice the whole test is skipped, including the check of our own reader
        // below.
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: scripts/install-deps.sh installs libreoffice-writer-nogui");
        QTextDocument doc;
        buildNote(doc);
        if (QTest::currentTestFailed())
            return;
        // Our own reader first: a fault of ours is not LibreOffice's.
        QTextDocument ours;
        RtfReader::read(RtfWriter::write(&doc), &ours);
        checkFeatures(ours);
        if (QTest::currentTestFailed())
            return;

        const QString note = m_dir.filePath(QStringLiteral("note.rtf"));
        QFile file(note);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RtfWriter::write(&doc));
        // Closing flushes the buffered bytes to disk; another process opens the file next.
        file.close();

        // Ours to ODT (LibreOffice reads our RTF), and to text.
        const std::optional<QString> odt = convert(note, QStringLiteral("odt"), m_dir.filePath(QStringLiteral("odt")));
        QVERIFY2(odt, "LibreOffice made an ODT of our RTF");
        const std::optional<QString> text = convert(note, QStringLiteral("txt:Text (encoded):UTF8"), m_dir.filePath(QStringLiteral("txt")));
        QVERIFY2(text, "LibreOffice made text of our RTF");
        const QString plain = QString::fromUtf8(readAll(*text));
        for (const char *word : {"Bold", "E=mc2 H8", "Centred", "apple", "seed", "first", "second", "A1", "C2", "end"})
            QVERIFY2(plain.contains(QString::fromUtf8(word)), word);
        QVERIFY(plain.contains(QStringLiteral("\u0395\u03bb\u03bb\u03ac\u03b4\u03b1")));

        // Its ODT back to RTF, written by LibreOffice and read by us.
        const std::optional<QString> rtf = convert(*odt, QStringLiteral("rtf"), m_dir.filePath(QStringLiteral("back")));
        QVERIFY2(rtf, "LibreOffice made RTF of its ODT");
        QTextDocument back;
        QStringList notKept;
        RtfReader::read(readAll(*rtf), &back, {}, &notKept);
        // The reader lists here what it could not keep, so a loss that checkFeatures does not look
        // for still fails the test.
        QVERIFY2(notKept.isEmpty(), qPrintable(notKept.join(QLatin1String("; "))));
        checkFeatures(back);
    }
};

QTEST_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
