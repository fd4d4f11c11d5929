#pragma once

#include "core/OptionKey.h"
#include "core/OptionKeys.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class IniFile;

enum class OptionType { Bool, Int, Float, Text, Date };

struct OptionDef {
    OptionKey key;
    OptionType type;
    QVariant defaultValue; // a default that depends on the machine or the day is set with setDefault()
};

// The typed registry of every option of "settings/settings.ini" and its current
// values. Settings controls bind to it; handlers subscribe to changed().
class Options final : public QObject
{
    Q_OBJECT
public:
    explicit Options(QObject *parent = nullptr);

    static const QList<OptionDef> &registry();
    static const OptionDef *find(const OptionKey &key);

    void setDefault(const OptionKey &key, const QVariant &value);
    QVariant defaultValue(const OptionKey &key) const;

    // Reads every registered key: a missing or unreadable value gives the default.
    // Does not emit changed(): start-up applies the options itself, once.
    void readFrom(const IniFile &ini);
    // Writes every registered key in its stored form.
    void writeTo(IniFile &ini) const;

    QVariant value(const OptionKey &key) const;
    bool boolValue(const OptionKey &key) const;
    int intValue(const OptionKey &key) const;
    double floatValue(const OptionKey &key) const;
    QString textValue(const OptionKey &key) const;
    QDate dateValue(const OptionKey &key) const;

    // Emits changed() when the value differs.
    void setValue(const OptionKey &key, const QVariant &value);

    // The stored-text rules for one value, shared with the few keys outside the registry.
    static QString toText(OptionType type, const QVariant &value);
    static QVariant fromText(OptionType type, const QString &text, const QVariant &fallback);

signals:
    void changed(const OptionKey &key);

private:
    static qsizetype indexOf(const OptionKey &key); // -1 when not registered
    static qsizetype registered(const OptionKey &key);
    // By registry index; an invalid value is one not set.
    QList<QVariant> m_values;
    QList<QVariant> m_defaults;
};
