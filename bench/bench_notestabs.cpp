// Starting the program with 0 to 400 notes left open: the note tabs come back
// at start, but a note's file is read and laid out only when its tab is first
// shown, so the start should cost the same whatever the number of notes.
// The second benchmark is the other half: showing one of those tabs.
#include "BenchMain.h"
#include "support/ScriptedDialogs.h"
#include "notes/NoteFiles.h"
#include "notes/widgets/NotesComponent.h"
#include "notes/widgets/NotesPage.h"
#include "richtext/widgets/RichEditor.h"
#include "shell/TmainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About 6 KB of RTF as a word processor writes it: fonts, colours, bold and
// italic runs, a bulleted list and web addresses for the link detection.
QByteArray noteText(int seed)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Sans;}{\\f1\\froman Serif;}}"
                     "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    for (int p = 0; p < 30; ++p) {
        rtf += "Note " + QByteArray::number(seed) + ", paragraph " + QByteArray::number(p)
            + ": {\\b ideas} for the {\\i garden}, the {\\cf1 shopping} and see https://www.example.org/page"
            + QByteArray::number(p) + " or mail\\'e9 someone@example.org about it.\\par ";
        if (p % 10 == 9) {
            for (int item = 0; item < 3; ++item)
                rtf += "{\\pntext\\f0 -\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb -}}\\fi-360\\li720 item " + QByteArray::number(item) + "\\par ";
            rtf += "\\pard\\f0\\fs20 ";
        }
    }
    return rtf + '}';
}

struct Folder {
    QTemporaryDir home;
    QTemporaryDir program;
};

// A data folder with `notes` open notes, started and closed once so every file exists.
Folder *folderWith(int notes)
{
    static QMap<int, Folder *> folders;
    if (Folder *known = folders.value(notes))
        return known;
    auto *f = new Folder;
    const QString data = f->home.path() + QStringLiteral("/Quendry/Morvane/");
    QDir().mkpath(data + QStringLiteral("notes"));
    QDir().mkpath(data + QStringLiteral("settings"));
    QStringList paths;
    for (int i = 0; i < notes; ++i) {
        const QString path = data + QStringLiteral("notes/note %1.mrn").arg(i, 3, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(noteText(i)) < 0)
            qFatal("cannot write a note");
        paths.append(path);
    }
    QFile list(data + QStringLiteral("settings/noteslist.dat"));
    if (!list.open(QIODevice::WriteOnly) || list.write(NoteFiles::encodeList(paths)) < 0)
        qFatal("cannot write the open-notes list");
    list.close();
    qputenv("XDG_DATA_HOME", f->home.path().toUtf8());
    {
        TmainForm form(f->program.path());
        form.show();
        if (!form.close())
            qFatal("the first close failed");
    }
    folders.insert(notes, f);
    return f;
}

NotesPage *notesPage(TmainForm &form)
{
    return form.component<NotesComponent>()->page();
}

// From nothing to the window shown and its first events handled.
void BM_StartWithOpenNotes(benchmark::State &state)
{
    const int notes = int(state.range(0));
    Folder *folder = folderWith(notes);
    qputenv("XDG_DATA_HOME", folder->home.path().toUtf8());
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto form = std::make_unique<TmainForm>(folder->program.path());
        form->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (notesPage(*form)->tabs()->count() != qMax(notes, 1))
            state.SkipWithError("the note tabs did not all come back");
        if (!form->close())
            state.SkipWithError("close refused");
        form.reset();
        state.ResumeTiming();
    }
    if (!dialogs.messages.isEmpty())
        state.SkipWithError("a question was asked");
}

// Showing the Notes page on the last of the open notes: the one note read and laid out.
void BM_ShowALaterNoteTab(benchmark::State &state)
{
    const int notes = int(state.range(0));
    Folder *folder = folderWith(notes);
    qputenv("XDG_DATA_HOME", folder->home.path().toUtf8());
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TmainForm>(folder->program.path());
        form->show();
        QCoreApplication::processEvents();
        NotesPage *page = notesPage(*form);
        form->showComponent(TmainForm::PageNotes);
        state.ResumeTiming();
        page->tabs()->setCurrentIndex(notes - 1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (page->currentEditor()->document()->isEmpty())
            state.SkipWithError("the note shows no text");
        form->close();
        form.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StartWithOpenNotes)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShowALaterNoteTab)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
