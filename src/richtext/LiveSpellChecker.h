#pragma once

#include <QList>
#include <QObject>
#include <QString>

// What an editor asks of the live spelling checker: which words of a paragraph
// to underline. One checker serves the whole window; it is attached to one
// editor at a time with RichEditor::setLiveSpellChecker().
class LiveSpellChecker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    struct Range {
        int start = 0;
        int length = 0;
    };

    virtual QList<Range> misspelled(const QString &paragraph) const = 0;

signals:
    // The dictionary or the word list changed: attached editors underline again.
    void wordsChanged();
};
