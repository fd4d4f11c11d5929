// RTF read and write of a document of about 1 MB: paragraphs of mixed formats,
// bullet and numbered lists, links.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <benchmark/benchmark.h>

namespace {

// Appends paragraphs until an estimated size reaches targetBytes; the RTF itself is not measured
// here. A target of 0 leaves the document as it was.
void fillDocument(QTextDocument *doc, qsizetype targetBytes)
{
    QTextCursor c(doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat coloured = plain;
    coloured.setForeground(QColor(200, 30, 40));
    coloured.setFontItalic(true);
    QTextCharFormat link = plain;
    link.setAnchor(true);
    link.setFontUnderline(true);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);

    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog, caf\u00e9 \u20ac12 ");
    qsizetype bytes = 0;
    for (int i = 0; bytes < targetBytes; ++i) {
        QTextBlockFormat bf;
        bf.setAlignment(i % 7 == 0 ? Qt::AlignJustify : Qt::AlignLeft);
        // The fresh block format carries no list, so paragraph 10 stands outside the list that
        // paragraph 9 began.
        c.insertBlock(bf);
        // Within each ten, paragraphs 6 and 7 get bullets, 8 and 9 numbers. Every call makes a new
        // list, so both numbered ones start at 1.
        if (i % 10 >= 6) {
            c.createList(i % 10 < 8 ? bullets : numbers);
        }
        c.insertText(words, plain);
        c.insertText(QStringLiteral("bold words "), bold);
        c.insertText(words, coloured);
        link.setAnchorHref(QStringLiteral("https://example.org/page/%1").arg(i));
        c.insertText(QStringLiteral("a link"), link);
        c.insertText(QStringLiteral(" and the end of paragraph %1.").arg(i), plain);
        // For 1,048,576 bytes this gives 3,178 paragraphs.
        bytes += 330; // about what one such paragraph takes in RTF
    }
}

struct Fixture
{
    QTextDocument doc;
    QByteArray rtf;

    Fixture()
    {
        fillDocument(&doc, 1024 * 1024);
        rtf = RtfWriter::write(&doc);
    }
};

// Built on the first call, which comes after main has made the QGuiApplication that text documents
// need for their fonts. A plain global would be built before main. Both benchmarks share it, so
// they must not change it.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_RtfRead(benchmark::State &state)
{
    // Fetched before the loop, so building the fixture is not timed.
    const QByteArray &rtf = fixture().rtf;
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

void BM_RtfWrite(benchmark::State &state)
{
    const QTextDocument &doc = fixture().doc;
    for (auto _ : state) {
        const QByteArray rtf = RtfWriter::write(&doc);
        benchmark::DoNotOptimize(rtf.size());
    }
    // The arrays made in the loop are gone by now, so the throughput uses the fixture's RTF,
    // written from the same document.
    state.SetBytesProcessed(state.iterations() * fixture().rtf.size());
}
BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform is picked while QGuiApplication is constructed, so this must come first. It
    // replaces any value already set, and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
