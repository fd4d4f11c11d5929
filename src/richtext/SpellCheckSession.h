#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class SpellDictionary;
class SpellTarget;

// One interactive check: walks the target's pieces in order from the first and
// stops at each word the dictionary does not know; the dialog answers with
// change, change all, ignore, ignore all or add.
class SpellCheckSession final
{
public:
    SpellCheckSession(SpellDictionary &dictionary, SpellTarget &target);

    // Moves to the next misspelt word and shows it; false when the walk is done.
    bool next();
    bool atEnd() const { return m_done; }
    QString word() const { return m_word; }
    int item() const { return m_item; }
    int start() const { return m_start; }
    QString context() const; // the current piece's text
    QStringList suggestions() const;

    void change(const QString &with);
    // This word and every later occurrence of it.
    void changeAll(const QString &with);
    void ignore();
    void ignoreAll();
    // False with *error set when the custom dictionary could not be written.
    bool add(QString *error);

private:
    SpellDictionary &m_dictionary;
    SpellTarget &m_target;
    QHash<QString, QString> m_changeAll;
    int m_item = -1;
    int m_start = 0;
    int m_length = 0;
    int m_resume = 0; // where the search goes on in the current piece
    QString m_word;
    bool m_done = false;
};
