#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <climits>
#include <string_view>

enum class OptionType { Bool, Int, Float, Text, Date };

// One option of the settings file: its section and key as stored, and what its
// reader needs (type, default, range). Each owner declares its options as
// constants made with the Opt:: makers below, in one header: the program's in
// core/OptionKeys.h, a component's in its own folder. Two keys are the same
// option when section and name match.
struct OptionKey {
    std::string_view section;
    std::string_view name;
    OptionType type = OptionType::Text;
    double number = 0;               // the default of a Bool, Int or Float
    const char *text = "";           // the default of a Text
    int minimum = INT_MIN;           // an Int's range: a value outside is brought inside
    int maximum = INT_MAX;
    QVariant (*computed)() = nullptr; // a default known only when the options are made (the day)
    bool setAtStart = false;          // a default the start sets for the machine (setDefault)

    QString sectionText() const { return QString::fromLatin1(section.data(), qsizetype(section.size())); }
    QString nameText() const { return QString::fromLatin1(name.data(), qsizetype(name.size())); }
    QString id() const { return sectionText() + u'\x1f' + nameText(); }

    // The value the option takes when the file has none, before setDefault().
    QVariant builtInDefault() const
    {
        if (computed)
            return computed();
        switch (type) {
        case OptionType::Bool:
            return QVariant(number != 0);
        case OptionType::Int:
            return setAtStart ? QVariant(QMetaType::fromType<int>()) : QVariant(int(number));
        case OptionType::Float:
            return QVariant(number);
        case OptionType::Text:
            return setAtStart ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(text));
        case OptionType::Date:
            return QVariant(QDate());
        }
        return {};
    }

    friend constexpr bool operator==(const OptionKey &a, const OptionKey &b) { return a.section == b.section && a.name == b.name; }
};

namespace Opt {

constexpr OptionKey flag(std::string_view section, std::string_view name, bool value)
{
    return {section, name, OptionType::Bool, value ? 1.0 : 0.0};
}

constexpr OptionKey number(std::string_view section, std::string_view name, int value, int minimum = INT_MIN, int maximum = INT_MAX)
{
    return {section, name, OptionType::Int, double(value), "", minimum, maximum};
}

constexpr OptionKey text(std::string_view section, std::string_view name, const char *value)
{
    return {section, name, OptionType::Text, 0, value};
}

// A date with no default: an invalid date until the file or the start gives one.
constexpr OptionKey date(std::string_view section, std::string_view name)
{
    return {section, name, OptionType::Date};
}

// A default worked out when the options are made, such as today's month.
constexpr OptionKey computed(std::string_view section, std::string_view name, OptionType type, QVariant (*value)())
{
    return {section, name, type, 0, "", INT_MIN, INT_MAX, value};
}

// A default the start sets for this machine with Options::setDefault(): null until then.
constexpr OptionKey machine(std::string_view section, std::string_view name, OptionType type)
{
    return {section, name, type, 0, "", INT_MIN, INT_MAX, nullptr, true};
}

} // namespace Opt
