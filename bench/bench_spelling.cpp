// Live spelling over a 1 MB note. Attaching the checker underlines the screen
// the user sees at once (the rest waits for idle time), so the first figure
// should stay far under 50 ms; a keystroke checks only its own paragraph.
#include "BenchMain.h"
#include "richtext/RichTextHighlighter.h"
#include "richtext/SpellDictionary.h"
#include "richtext/widgets/RichEditor.h"

#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

QString megabyteNote()
{
    static const QStringList words = QStringLiteral(
        "the meeting about the garden was moved to Thursday and nobody rembered to tell the plumber who "
        "arrived early with his tools while we discused the budget for the new kitchen and the paint colours")
                                         .split(QLatin1Char(' '));
    QString text;
    text.reserve(1 << 20);
    int n = 0;
    while (text.size() < (1 << 20)) {
        for (int i = 0; i < 14; ++i)
            text += words[(n * 7 + i * 3) % words.size()] + QLatin1Char(' ');
        text += QStringLiteral("line %1.\n").arg(n++);
    }
    return text;
}

SpellDictionary &dictionary()
{
    static SpellDictionary *loaded = [] {
        auto *d = new SpellDictionary;
        const QList<SpellDictionary::Found> found = SpellDictionary::available(SpellDictionary::folders(QString(), QString()));
        const int chosen = SpellDictionary::choose(found, QStringLiteral("en_GB"));
        if (chosen >= 0)
            d->load(found[chosen]);
        d->isCorrect(QStringLiteral("warm")); // the dictionary is read on first use
        return d;
    }();
    return *loaded;
}

void BM_AttachToMegabyteNote(benchmark::State &state)
{
    if (!dictionary().isReady()) {
        state.SkipWithError("no Hunspell dictionary installed");
        return;
    }
    RichEditor editor;
    editor.resize(900, 700);
    editor.show();
    editor.setLiveSpellChecker(nullptr);
    editor.setPlainText(megabyteNote());
    for (auto _ : state) {
        editor.setLiveSpellChecker(&dictionary()); // the screen is checked before this returns
        state.PauseTiming();
        editor.setLiveSpellChecker(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AttachToMegabyteNote)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInMegabyteNote(benchmark::State &state)
{
    if (!dictionary().isReady()) {
        state.SkipWithError("no Hunspell dictionary installed");
        return;
    }
    RichEditor editor;
    editor.resize(900, 700);
    editor.show();
    editor.setPlainText(megabyteNote());
    editor.setLiveSpellChecker(&dictionary());
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::NextWord);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
}
BENCHMARK(BM_KeystrokeInMegabyteNote)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
