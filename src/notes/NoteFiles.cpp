/*
 * Decides what counts as a note and how its file is named, and converts the list of open notes to
 * and from bytes. The functions keep no state; decodeList() undoes what encodeList() writes.
 */
#include "notes/NoteFiles.h"

#include "core/TextCodec.h"
#include "richtext/RtfReader.h"

#include <QFileInfo>

#include <algorithm>

namespace NoteFiles {

QString filter()
{
    return QStringLiteral("Morvane Notes (*.mrn);;Rich Text Files (*.rtf);;All Files (*)");
}

QString displayName(const QString &path)
{
    if (path == untitled())
        return path;
    const QString name = QFileInfo(path).fileName();
    // Cuts four characters whatever they are: "plan.mrn" gives "plan", "list.html" gives "list.".
    return name.size() < 4 ? name : name.left(name.size() - 4);
}

bool isValidFileName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    const auto edgeOk = [](QChar c) { return c != u' ' && c != u'.'; };
    if (!edgeOk(name.front()) || !edgeOk(name.back()))
        return false;
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    for (const QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c))
            return false;
    }
    return true;
}

QString withNoteExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // The comparison is case-sensitive: "a.MRN" becomes "a.MRN.mrn".
    if (dot >= 0 && name.mid(dot) == QLatin1String(".mrn"))
        return name;
    return name + QLatin1String(".mrn");
}

bool looksLikeNote(QByteArrayView bytes)
{
    if (RtfReader::isRtf(bytes.first(std::min<qsizetype>(bytes.size(), 4096)).toByteArray()))
        return true;
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            return false;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v' && u != 0x1A)
            ++controls;
    }
    // At most a tenth may be control characters: of 100 bytes, 10 pass and 11 do not. Empty
    // content passes.
    return controls * 10 <= bytes.size();
}

QByteArray encodeList(const QStringList &paths)
{
    QString text;
    for (const QString &path : paths)
        text += path + QLatin1String("\r\n");
    return TextCodec::encode(text);
}

QStringList decodeList(const QByteArray &bytes)
{
    QStringList lines = TextCodec::decode(bytes).split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // The line end after the last path leaves an empty piece: "a\r\n" splits into "a\r" and "",
    // and only "a" is kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace NoteFiles
