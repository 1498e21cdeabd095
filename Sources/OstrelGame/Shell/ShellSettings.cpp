// The settings file: its keys, the all-or-nothing read, the sorted write and the default location.
#include "OstrelGame/Shell/ShellSettings.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <system_error>

namespace om {

namespace {

constexpr auto settingsFields() {
    using S = ShellSettings;
    using json::field;
    return json::Fields{field("startSpeed", &S::startSpeed),
                        field("autosaveMinutes", &S::autosaveMinutes),
                        field("showHints", &S::showHints),
                        field("showKeyTips", &S::showKeyTips),
                        field("invertZoom", &S::invertZoom),
                        field("panSpeed", &S::panSpeed),
                        field("dayNight", &S::dayNight),
                        field("inkOutlines", &S::inkOutlines),
                        field("weatherEffects", &S::weatherEffects),
                        field("shadows", &S::shadows),
                        field("groundDetail", &S::groundDetail),
                        field("renderScale", &S::renderScale),
                        field("frameCap", &S::frameCap),
                        field("playerName", &S::playerName),
                        field("buildingLabels", &S::buildingLabels),
                        field("seenRotateTip", &S::seenRotateTip),
                        field("startFullScreen", &S::startFullScreen),
                        field("uiScale", &S::uiScale),
                        field("showStanding", &S::showStanding),
                        field("masterVolume", &S::masterVolume),
                        field("musicVolume", &S::musicVolume),
                        field("effectsVolume", &S::effectsVolume),
                        field("ambienceVolume", &S::ambienceVolume),
                        field("modelDetail", &S::modelDetail)};
}

static_assert(settingsFields().size == 24);

} // namespace

std::filesystem::path ShellSettings::defaultURL() { return PlatformPaths::settingsFolder() / fileName; }

std::string ShellSettings::json() const {
    json::Object object;
    settingsFields().forEach([&](const auto& f) { object.emplace(f.key, json::toJson(this->*(f.member))); });
    return json::writePretty(object);
}

ShellSettings ShellSettings::fromJson(std::string_view text) {
    const json::Value document = json::parse(
        text, {.maxBytes = static_cast<std::size_t>(maxFileBytes), .maxDepth = 64, .maxValues = 4096});
    const json::Object& object = json::expectObject(document);
    ShellSettings settings;
    // An absent or null key keeps its default; any other value must read as the field's type.
    settingsFields().forEach([&](const auto& f) {
        const json::Value* value = object.if_contains(f.key);
        if (!value || value->is_null()) return;
        using Member = std::remove_reference_t<decltype(settings.*(f.member))>;
        try {
            settings.*(f.member) = json::fromJson<Member>(*value);
        } catch (const json::DecodeError& e) {
            throw e.inside(f.key);
        }
    });
    return settings;
}

ShellSettings ShellSettings::load(const std::filesystem::path& path) {
    const ShellFiles::Read read = ShellFiles::readRegularFile(path, maxFileBytes);
    if (!read.bytes) return {};
    try {
        return fromJson(*read.bytes);
    } catch (const json::DecodeError&) {
        return {};
    }
}

ShellSettings::Loaded ShellSettings::loadKeepingDamaged(const std::filesystem::path& path) {
    Loaded loaded;
    const ShellFiles::Read read = ShellFiles::readRegularFile(path, maxFileBytes);
    if (read.bytes) {
        try {
            loaded.settings = fromJson(*read.bytes);
            return loaded;
        } catch (const json::DecodeError& e) {
            loaded.problem = e.path().empty() ? e.message() : e.path() + ": " + e.message();
        }
    } else if (read.exists) {
        loaded.problem = read.problem;
    } else {
        return loaded;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return loaded;
    std::filesystem::path bad = path;
    bad += ".bad";
    // The older copy goes first: copy_file's own overwriting fails on some Windows runtimes.
    std::filesystem::remove(bad, ec);
    std::filesystem::copy_file(path, bad, ec);
    if (!ec) loaded.keptAs = bad;
    return loaded;
}

std::optional<std::string> ShellSettings::save(const std::filesystem::path& path) const {
    return ShellFiles::writeAtomically(path, json());
}

} // namespace om
