/*
 * Keeps keys, values and defaults in parallel lists, with a hash from a key's id to its place in
 * them. Reading, setting and registering go through slot(), which adds an unknown key on the spot
 * and looks it up in the copy of the last file read. A value that was never set stays invalid, and
 * value() then answers with the default. Text from the file passes through fromText() and goes
 * back through toText().
 */
#include "core/Options.h"

#include "core/DateText.h"
#include "core/IniFile.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Brings a value to the option's own type, so that setValue() compares like with like: the text
// "5" given for an Int becomes the number 5.
QVariant normalised(OptionType type, const QVariant &value)
{
    switch (type) {
    case OptionType::Bool:
        return QVariant(value.toBool());
    case OptionType::Int:
        return QVariant(value.toInt());
    case OptionType::Float:
        return QVariant(value.toDouble());
    case OptionType::Text:
        return QVariant(value.toString());
    case OptionType::Date:
        return QVariant(value.toDate());
    }
    return {};
}

// The decimal sign follows the program's default locale: under a German one 1.5 is written as
// "1,5" and read back the same way.
QLocale numberLocale()
{
    QLocale locale;
    // Never grouped: "1.500" written elsewhere must not read as 1500 here.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// An Int outside its range is brought to the nearest end, as its spin box would show it.
QVariant withinRange(const OptionKey &key, QVariant value)
{
    // An invalid value must stay invalid: clamping it would turn "not set" into a real number and
    // hide the default.
    if (key.type == OptionType::Int && !value.isNull())
        value = QVariant(std::clamp(value.toInt(), key.minimum, key.maximum));
    return value;
}

} // namespace

Options::Options(QObject *parent)
    : QObject(parent)
{
    add(Opt::programKeys);
}

void Options::add(std::span<const OptionKey> keys)
{
    for (const OptionKey &key : keys)
        slot(key);
}

qsizetype Options::slot(const OptionKey &key) const
{
    const QString id = key.id();
    // The first definition registered under an id stays in force; a later key with the same id
    // gets its place, not its own default or range.
    if (const auto found = m_index.constFind(id); found != m_index.cend())
        return *found;
    // The lists must grow together, and readStored() comes last because it uses the new place in
    // them.
    const qsizetype n = m_keys.size();
    m_keys.append(key);
    m_index.insert(id, n);
    m_values.append(QVariant());
    m_defaults.append(key.builtInDefault());
    readStored(n);
    return n;
}

void Options::readStored(qsizetype n) const
{
    const OptionKey &key = m_keys[n];
    const QString section = key.sectionText();
    const QString name = key.nameText();
    // A key that is missing or unreadable follows its default, even one set later.
    m_values[n] = QVariant();
    if (m_stored.contains(section, name))
        m_values[n] = withinRange(key, fromText(key.type, m_stored.value(section, name), QVariant()));
}

void Options::setDefault(const OptionKey &key, const QVariant &value)
{
    const qsizetype n = slot(key);
    // Emits nothing, even though an option without a value of its own now reads differently.
    m_defaults[n] = normalised(m_keys[n].type, value);
}

QVariant Options::defaultValue(const OptionKey &key) const
{
    return m_defaults[slot(key)];
}

void Options::readFrom(const IniFile &ini)
{
    m_stored = ini;
    // Values set since the last reading are replaced too, as readStored() clears each one first.
    for (qsizetype n = 0; n < m_keys.size(); ++n)
        readStored(n);
}

void Options::writeTo(IniFile &ini) const
{
    // An option that was not set is written with its current default. The loop does not lengthen
    // m_keys, because value() finds these keys already registered.
    for (const OptionKey &key : std::as_const(m_keys))
        ini.setValue(key.sectionText(), key.nameText(), toText(key.type, value(key)));
}

QVariant Options::value(const OptionKey &key) const
{
    const qsizetype n = slot(key);
    return m_values[n].isValid() ? m_values[n] : m_defaults[n];
}

bool Options::boolValue(const OptionKey &key) const
{
    return value(key).toBool();
}

int Options::intValue(const OptionKey &key) const
{
    return value(key).toInt();
}

double Options::floatValue(const OptionKey &key) const
{
    return value(key).toDouble();
}

QString Options::textValue(const OptionKey &key) const
{
    return value(key).toString();
}

QDate Options::dateValue(const OptionKey &key) const
{
    return value(key).toDate();
}

void Options::setValue(const OptionKey &key, const QVariant &value)
{
    const qsizetype n = slot(key);
    const OptionKey &def = m_keys[n];
    const QVariant next = withinRange(def, normalised(def.type, value));
    // The comparison is with the value in effect, so setting Autosave Minutes to its default 5
    // leaves it unset and silent, while 80 becomes 50, is stored and is announced.
    if (this->value(def) == next)
        return;
    m_values[n] = next;
    emit changed(def);
}

QString Options::toText(OptionType type, const QVariant &value)
{
    switch (type) {
    case OptionType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case OptionType::Int:
        return QString::number(value.toInt());
    case OptionType::Float:
        return numberLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case OptionType::Text:
        return value.toString();
    case OptionType::Date:
        return DateText::format(value.toDate());
    }
    return {};
}

QVariant Options::fromText(OptionType type, const QString &text, const QVariant &fallback)
{
    bool ok = false;
    switch (type) {
    case OptionType::Bool: {
        const int number = text.trimmed().toInt(&ok);
        return ok ? QVariant(number != 0) : fallback;
    }
    case OptionType::Int: {
        const int number = text.trimmed().toInt(&ok);
        return ok ? QVariant(number) : fallback;
    }
    case OptionType::Float: {
        const double number = numberLocale().toDouble(text.trimmed(), &ok);
        // Qt's parser also accepts "inf" and "nan", which no option should take over.
        return ok && std::isfinite(number) ? QVariant(number) : fallback;
    }
    case OptionType::Text:
        return QVariant(text);
    case OptionType::Date: {
        const QDate date = DateText::parse(text);
        return date.isValid() ? QVariant(date) : fallback;
    }
    }
    return fallback;
}
