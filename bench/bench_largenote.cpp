// Opening a note of 35 MB from outside in the real window: the read (with its
// progress shown), the first paint and the events after it. Before the note
// opened at its top, showing its end laid out every line first (over 30 s).
#include "BenchMain.h"
#include "core/AtomicFile.h"
#include "notes/widgets/NotesComponent.h"
#include "richtext/RtfWriter.h"
#include "shell/TmainForm.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QByteArray largeNote()
{
    QTextDocument source;
    QTextCursor c(&source);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog, cafe 12 see https://example.org/x ");
    for (int i = 0; i < 100000; ++i) {
        c.insertBlock();
        c.insertText(words + words, {});
        c.insertText(QStringLiteral("bold words "), bold);
        c.insertText(words + words, {});
    }
    return RtfWriter::write(&source);
}

void BM_OpenLargeNoteFromOutside(benchmark::State &state)
{
    QTemporaryDir home;
    QTemporaryDir program;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString path = home.filePath(QStringLiteral("large.mrn"));
    AtomicFile::write(path, largeNote());
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedDialogs dialogs;
        dialogs.messageAnswers << Dialogs::ResultYes; // open anyway
        auto form = std::make_unique<TmainForm>(program.path());
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->component<NotesComponent>()->openFromOutside(path);
        QCoreApplication::processEvents();
        form->grab();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenLargeNoteFromOutside)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
