#pragma once

#include "richtext/LiveSpellChecker.h"

#include <QHash>
#include <QSet>

#include <memory>

class Hunspell;

// The spelling dictionary: a Hunspell .aff/.dic pair of one language, the
// user's custom words ("settings/custom.adu", one word a line, UTF-8) and the
// words ignored for the session.
class SpellDictionary final : public LiveSpellChecker
{
    Q_OBJECT
public:
    struct Found {
        QString language; // "en_GB"
        QString aff;
        QString dic;
    };

    explicit SpellDictionary(QObject *parent = nullptr);
    ~SpellDictionary() override;

    // Where dictionaries are looked for, first match of a language winning: "dictionary"
    // beside the program, the data folder, then the system's Hunspell folder.
    static QStringList folders(const QString &programDir, const QString &dataDir);
    // Tests point the system folder elsewhere so only their fixtures are found.
    static void setSystemFolder(const QString &folder);
    static QList<Found> available(const QStringList &folders);
    // `wanted` when present, else the default locale's language, else en_US, else the first.
    static int choose(const QList<Found> &found, const QString &wanted);

    bool load(const Found &dictionary);
    // A dictionary was given; its files are read on first use, so start-up does not wait for them.
    bool isReady() const { return !m_files.aff.isEmpty(); }
    QString language() const { return m_language; }

    // Reads the custom words of `path` (a missing file is an empty list); later
    // additions are written back there.
    void setCustomFile(const QString &path);
    QStringList customWords() const { return m_custom; }
    bool setCustomWords(const QStringList &words, QString *error);

    bool isCorrect(const QString &word) const;
    QStringList suggestions(const QString &word) const override;
    bool addWord(const QString &word, QString *error) override;
    void ignoreAll(const QString &word) override;
    QList<Range> misspelled(const QString &paragraph) const override;

    // The words of a text that are checked: letters with inner apostrophes; words
    // with digits and internet addresses are left out.
    static QList<Range> words(const QString &text);

private:
    bool writeCustom(const QStringList &words, QString *error);
    void forgetResults();
    Hunspell *engine() const;
    std::string encoded(const QString &word) const;

    Found m_files;
    mutable std::unique_ptr<Hunspell> m_hunspell;
    mutable bool m_unusable = false;
    QString m_language;
    mutable bool m_latin1 = false; // the dictionary's encoding: ISO-8859-1, else UTF-8
    QString m_customFile;
    QStringList m_custom;
    QSet<QString> m_ignored;
    mutable QHash<QString, bool> m_results;
};
