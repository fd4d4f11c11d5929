#pragma once

#include "core/IniFile.h"
#include "core/OptionKey.h"
#include "core/OptionKeys.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <span>

// The options of "settings/settings.ini" and their current values: the
// program's own from the start, each component's once it registers them.
// Settings controls bind to it; handlers subscribe to changed().
class Options final : public QObject
{
    Q_OBJECT
public:
    explicit Options(QObject *parent = nullptr);

    // Registers an owner's options, in the order they are written to a new file. A key
    // read or set before it is registered registers itself, from its own definition.
    void add(std::span<const OptionKey> keys);
    const QList<OptionKey> &keys() const { return m_keys; }

    void setDefault(const OptionKey &key, const QVariant &value);
    QVariant defaultValue(const OptionKey &key) const;

    // Reads every option, those registered later included: a missing or unreadable
    // value gives the default. Does not emit changed(): start-up applies the options itself, once.
    void readFrom(const IniFile &ini);
    // Writes every registered option in its stored form.
    void writeTo(IniFile &ini) const;

    QVariant value(const OptionKey &key) const;
    bool boolValue(const OptionKey &key) const;
    int intValue(const OptionKey &key) const;
    double floatValue(const OptionKey &key) const;
    QString textValue(const OptionKey &key) const;
    QDate dateValue(const OptionKey &key) const;

    // Emits changed() when the value differs; an Int is brought within its range.
    void setValue(const OptionKey &key, const QVariant &value);

    // The stored-text rules for one value, shared with the few keys outside the options.
    static QString toText(OptionType type, const QVariant &value);
    static QVariant fromText(OptionType type, const QString &text, const QVariant &fallback);

signals:
    void changed(const OptionKey &key);

private:
    // The key's place, registering it on first use: reading an option is not a change,
    // so the const readers may register too.
    qsizetype slot(const OptionKey &key) const;
    void readStored(qsizetype n) const;

    mutable QList<OptionKey> m_keys;
    mutable QHash<QString, qsizetype> m_index;
    // By place; an invalid value is one not set.
    mutable QList<QVariant> m_values;
    mutable QList<QVariant> m_defaults;
    // The file as last read, for options registered after the reading.
    IniFile m_stored;
};
