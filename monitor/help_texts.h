#pragma once
#include <QString>
#include <optional>

namespace resources {

// The string resources of the program: the help texts of the settings dialogs.
inline constexpr int kCommonSettingsHelpId = 101;
inline constexpr int kChannelSettingsHelpId = 102;

// The text of a string resource, its lines joined by CR LF with none after the last line;
// empty when the program holds no string of that number.
std::optional<QString> LoadResString(int id);

}  // namespace resources
