#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
};
