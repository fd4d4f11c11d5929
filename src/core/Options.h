#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class IniFile;

enum class OptionType { Bool, Int, Float, Text, Date };

struct OptionDef {
    QString section;
    QString key;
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
    static const OptionDef *find(const QString &section, const QString &key);

    void setDefault(const QString &section, const QString &key, const QVariant &value);
    QVariant defaultValue(const QString &section, const QString &key) const;

    // Reads every registered key: a missing or unreadable value gives the default.
    // Does not emit changed(): start-up applies the options itself, once.
    void readFrom(const IniFile &ini);
    // Writes every registered key in its stored form.
    void writeTo(IniFile &ini) const;

    QVariant value(const QString &section, const QString &key) const;
    bool boolValue(const QString &section, const QString &key) const;
    int intValue(const QString &section, const QString &key) const;
    double floatValue(const QString &section, const QString &key) const;
    QString textValue(const QString &section, const QString &key) const;
    QDate dateValue(const QString &section, const QString &key) const;

    // Emits changed() when the value differs.
    void setValue(const QString &section, const QString &key, const QVariant &value);

    // The stored-text rules for one value, shared with the few keys outside the registry.
    static QString toText(OptionType type, const QVariant &value);
    static QVariant fromText(OptionType type, const QString &text, const QVariant &fallback);

signals:
    void changed(const QString &section, const QString &key);

private:
    static QString id(const QString &section, const QString &key);
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_defaults;
};
