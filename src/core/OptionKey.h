#pragma once

#include <QString>

#include <string_view>

// One option of the settings file: its section and key as stored. Code takes
// them from the constants of OptionKeys.h, never spells them out.
struct OptionKey {
    std::string_view section;
    std::string_view name;

    QString sectionText() const { return QString::fromLatin1(section.data(), qsizetype(section.size())); }
    QString nameText() const { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

    friend constexpr bool operator==(const OptionKey &, const OptionKey &) = default;
};
