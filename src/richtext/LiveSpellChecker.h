#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What an editor asks of the live spelling checker: which words of a paragraph
// to underline, and what its context menu offers for one of them.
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
    virtual QStringList suggestions(const QString &word) const = 0;
    // Into the custom dictionary, at once; false with *error set when it could not be written.
    virtual bool addWord(const QString &word, QString *error) = 0;
    // Accepted for the rest of the session.
    virtual void ignoreAll(const QString &word) = 0;

signals:
    // The dictionary or the word list changed: attached editors underline again.
    void wordsChanged();
};
