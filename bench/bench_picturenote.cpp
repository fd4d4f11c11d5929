// A note holding a picture of 5 MB, opened from outside in the real window
// (read, first paint, events after it) and typed in beside the picture; each
// key must take less than a frame (16.7 ms).
#include "BenchMain.h"
#include "core/AtomicFile.h"
#include "notes/widgets/NotesComponent.h"
#include "richtext/RtfPicture.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/widgets/RichEditor.h"
#include "shell/TmainForm.h"
#include "support/ScriptedDialogs.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Noise does not compress: 1500 x 1150 pixels make a PNG of about 5 MB.
QByteArray pictureNote()
{
    QImage noise(1500, 1150, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = 0xff000000 | (random.generate() & 0xffffff);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    QTextDocument source;
    QTextCursor c(&source);
    c.insertText(QStringLiteral("A picture of %1 MB:\n").arg(png.size() / (1024.0 * 1024.0), 0, 'f', 1));
    QString error;
    RtfPicture::insert(c, png, &error);
    c.insertText(QStringLiteral("\nAnd text after it."));
    return RtfWriter::write(&source);
}

struct Opened
{
    QTemporaryDir home;
    QTemporaryDir program;
    QString path;
    Opened()
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        path = home.filePath(QStringLiteral("picture.mrn"));
        AtomicFile::write(path, pictureNote());
    }
};

RichEditor *shownEditor(TmainForm &form)
{
    QCoreApplication::processEvents();
    for (RichEditor *editor : form.findChildren<RichEditor *>()) {
        if (editor->isVisible() && editor->toPlainText().startsWith(QStringLiteral("A picture")))
            return editor;
    }
    return nullptr;
}

// Opens the note as the desktop hands it over and waits until its page shows it.
RichEditor *openAndShow(TmainForm &form, const QString &path)
{
    form.component<NotesComponent>()->openFromOutside(path);
    // The page comes forward half a second after a hand-over, by rule: that pause is not
    // the cost of opening, so it is cut here.
    if (auto *pause = form.findChild<QTimer *>(QStringLiteral("notesTimer")))
        pause->start(0);
    QElapsedTimer waited;
    waited.start();
    RichEditor *editor = shownEditor(form);
    while (!editor && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        editor = shownEditor(form);
    }
    if (editor)
        form.grab();
    return editor;
}

void BM_OpenNoteWithLargePicture(benchmark::State &state)
{
    Opened note;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedDialogs dialogs;
        auto form = std::make_unique<TmainForm>(note.program.path());
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const bool shown = openAndShow(*form, note.path) != nullptr;
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the note was not shown");
            break;
        }
    }
}

// The reader alone: the picture's hex digits are the bulk of the file.
void BM_ReadNoteWithLargePicture(benchmark::State &state)
{
    const QByteArray bytes = pictureNote();
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(bytes, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}

void BM_TypeBesideLargePicture(benchmark::State &state)
{
    Opened note;
    ScriptedDialogs dialogs;
    auto form = std::make_unique<TmainForm>(note.program.path());
    form->show();
    QCoreApplication::processEvents();
    RichEditor *editor = openAndShow(*form, note.path);
    if (!editor) {
        state.SkipWithError("the note was not shown");
        return;
    }
    editor->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        // A key and the paint it causes, with the picture on screen.
        QTest::keyClick(editor, Qt::Key_A);
        editor->viewport()->repaint();
    }
}

} // namespace

BENCHMARK(BM_OpenNoteWithLargePicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadNoteWithLargePicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeBesideLargePicture)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
