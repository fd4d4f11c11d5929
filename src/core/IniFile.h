#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An INI document kept in memory in file order. Sections and keys match
// case-insensitively, as the profile functions of older versions did. Parsing
// is one pass and bounded, so a damaged or huge file is read safely.
class IniFile final
{
public:
    static IniFile parse(const QByteArray &bytes);
    QByteArray serialize() const;

    // Missing file: an empty document and true. Unreadable file: false and *error set.
    bool load(const QString &path, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;

    bool contains(const QString &section, const QString &key) const;
    // The raw text; defaultValue when the key is missing.
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Line breaks become blanks and the outer blanks go, so the document in
    // memory is always what reading the saved file gives back.
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);

    QStringList sections() const;
    QStringList keys(const QString &section) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index; // folded key -> position in entries
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    qsizetype sectionFor(const QString &name); // appends the section when missing
    static const Entry *findEntry(const Section &section, const QString &key);
    void reindexSections();

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // folded name -> position in m_sections
};
