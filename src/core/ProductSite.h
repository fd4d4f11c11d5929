#pragma once

// The product's own web pages, in one place: the About tab links to them and the
// update check's settings take their defaults from them.
namespace ProductSite {

inline constexpr const char *Home = "https://morvane.quendry.org/";
inline constexpr const char *Email = "mailto:morvane@quendry.org";
inline constexpr const char *BugReport = "https://morvane.quendry.org/bugs/";
inline constexpr const char *Suggestions = "https://morvane.quendry.org/suggestions/";
inline constexpr const char *Download = "https://morvane.quendry.org/download/";
// Where the update check asks; the path of the update file is fixed below it.
inline constexpr const char *UpdateSite = "https://morvane.quendry.org";
inline constexpr const char *UpdatePath = "/downloads/updates.ini";

} // namespace ProductSite
