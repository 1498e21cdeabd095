// Where the user's own files go: the folder the game keeps its saves under, found from the
// environment alone (no platform calls).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace om {

// Reads an environment variable; none when it is unset or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process environment.
std::optional<std::string> processEnvironment(const char* name);

// On Windows the documents folder (%USERPROFILE%\Documents); elsewhere the XDG data folder
// ($XDG_DATA_HOME, else $HOME/.local/share). None when the environment names no home.
std::optional<std::filesystem::path> userDataFolder(bool windows, const EnvironmentLookup& env);
std::optional<std::filesystem::path> userDataFolder();

} // namespace om
