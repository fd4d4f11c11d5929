#pragma once

#include "core/Revision.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

// An INI document kept in memory in file order. Sections and keys match
// case-insensitively, as the profile functions of older versions did. Parsing
// is one pass and bounded, so a damaged or huge file is read safely.
class IniFile final
{
public:
    static IniFile parse(const QByteArray &bytes);
    // What parse() met that no sound settings file holds.
    struct Damage {
        int linesRead = 0;
        int linesSkipped = 0; // neither blank, comment, section nor key=value in a section
        bool cutLastLine = false;
        bool unreadable() const;
        QStringList describe() const; // one sentence per repair, for the user
    };
    static IniFile parse(const QByteArray &bytes, Damage *damage);
    QByteArray serialize() const;
    // The bytes of serialize() for one section (by its position in sections()) or for
    // one entry line, for a writer that streams a document with some sections of its own.
    void appendSection(QByteArray &out, qsizetype section) const;
    static void appendHeader(QByteArray &out, QStringView section, bool first);
    static void appendEntry(QByteArray &out, QStringView key, QStringView value);
    // A name or value as setValue stores it; isClean: stored as it is.
    static QString cleaned(const QString &text);
    static bool isClean(QStringView text);

    // Missing file: an empty document and true. Unreadable file: false and *error set.
    // Read through the file guard (core/FileGuard): damage is reported and the original copied aside.
    bool load(const QString &path, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;

    bool contains(const QString &section, const QString &key) const;
    // The raw text; defaultValue when the key is missing.
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Line breaks become blanks and the outer blanks go, so the document in
    // memory is always what reading the saved file gives back.
    void setValue(const QString &section, const QString &key, const QString &value);
    // setValue for each pair in turn, for writing a whole section at once.
    void setValues(const QString &section, const QList<std::pair<QString, QString>> &values);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);

    QStringList sections() const;
    QStringList keys(const QString &section) const;

    struct EntryView {
        QStringView key;
        QStringView value;
    };
    // A section's entries in file order, for one pass over a large section.
    // The views are valid until this document changes or goes.
    QList<EntryView> entries(const QString &section) const;

    // A stamp (core/Revision) of the contents; setting a value it already has keeps it.
    quint64 revision() const { return m_revision; }

private:
    struct Entry {
        QString key;
        QString value;
        size_t hash; // of the folded key
    };
    struct Bucket {
        quint32 entry; // position in entries + 1; 0 is free
        quint32 hash;  // low half of the entry's hash, so a probe seldom reads the entry
    };
    struct Section {
        QString name;
        std::vector<Entry> entries; // grows by moving, not copying
        // Open addressing over entries, sized a power of two.
        std::vector<Bucket> buckets;
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    qsizetype sectionFor(const QString &name); // appends the section when missing
    static const Entry *findEntry(const Section &section, QStringView key);
    // Appends the entry unless its key is there already; returns that entry or the new one.
    static Entry &insertEntry(Section &section, QString key, QString value);
    // Indexes the entries from `from` on, read in one go, dropping the later of duplicate keys.
    static void indexFrom(Section &section, size_t from);
    static void reindex(Section &section);
    void reindexSections();
    // Parsed keys and values point into m_text; what leaves the class is a copy.
    QString detached(const QString &text) const;

    QString m_text;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // folded name -> position in m_sections
    quint64 m_revision = Revision::next();
};

