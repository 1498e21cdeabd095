// The save slots: naming, summaries, and the folder operations.
#include "OstrelGame/Shell/SaveLibrary.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeCase.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <algorithm>
#include <array>
#include <system_error>

namespace om::SaveLibrary {

namespace {

constexpr std::size_t maxSlugCharacters = 40;

// The folder itself, "." and ".." resolved and without a trailing separator.
std::filesystem::path plainFolder(const std::filesystem::path& folder) {
    std::filesystem::path p = folder.lexically_normal();
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

bool isWindowsDevice(std::string_view base) {
    static constexpr std::array<std::string_view, 4> devices{"con", "prn", "aux", "nul"};
    if (std::find(devices.begin(), devices.end(), base) != devices.end()) return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' &&
           base[3] <= '9';
}

} // namespace

UnsafeSlotName::UnsafeSlotName(std::string file)
    : std::runtime_error("\"" + file + "\" cannot be the name of a save file"), file_(std::move(file)) {}

std::string slug(std::string_view displayName) {
    const std::u32string lower = Utf8::decode(UnicodeCase::lowerCase(displayName));
    // Each character (a base with its marks) stays when it is a letter or a number, else becomes a dash;
    // dash runs become one and the ends lose theirs.
    std::vector<std::u32string> pieces(1);
    GraphemeBreaker breaker;
    bool keep = false;
    for (const char32_t c : lower) {
        if (breaker.startsCluster(c)) {
            keep = UnicodeCase::isLetterOrNumber(c);
            if (!keep && !pieces.back().empty()) pieces.emplace_back();
        }
        if (keep) pieces.back() += c;
    }
    std::u32string joined;
    for (const std::u32string& piece : pieces) {
        if (piece.empty()) continue;
        if (!joined.empty()) joined += U'-';
        joined += piece;
    }
    if (joined.empty()) return "save";
    joined.resize(graphemePrefixLength(joined, maxSlugCharacters));
    return Utf8::encode(joined);
}

std::string namedBase(std::string_view displayName, bool windows) {
    std::string base = slug(displayName);
    const bool fixed = base == quicksave || base == autosave || base == sharedMatch;
    if (fixed || (windows && isWindowsDevice(base))) base += "-2";
    return base;
}

bool isSafeBasename(std::string_view text) {
    if (text.empty() || text == "." || text == ".." || text.front() == '.') return false;
    return text.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::optional<std::filesystem::path> slotURL(std::string_view base, std::string_view extension,
                                             const std::filesystem::path& folder) {
    if (!isSafeBasename(base)) return std::nullopt;
    std::string name(base);
    name += '.';
    name += extension;
    std::filesystem::path path = folder / ShellFiles::utf8Path(name);
    if (plainFolder(path.parent_path()) != plainFolder(folder)) return std::nullopt;
    return path;
}

SaveSlotInfo metadata(const Simulation& sim, std::string_view displayName, std::string_view base) {
    const WorldState& state = sim.state;
    const Building* hall = sim.hall();
    return {std::string(base),
            std::string(displayName),
            SaveGame::now(),
            MatchView::calendarDay(state.tick),
            state.workers.count() + (hall ? hall->population : 0),
            state.buildings.count(),
            state.terrain.seed,
            state.formatVersion,
            std::nullopt};
}

std::string metaJson(const SaveSlotInfo& info) {
    json::ObjectWriter writer(8);
    writer.field("file", info.file)
        .field("name", info.name)
        .field("date", info.date)
        .field("day", info.day)
        .field("population", info.population)
        .field("buildings", info.buildings)
        .field("seed", info.seed)
        .field("format", info.format);
    return json::write(writer.take());
}

SaveSlotInfo fromMetaJson(std::string_view text) {
    const json::Value document = json::parse(
        text, {.maxBytes = static_cast<std::size_t>(maxMetaBytes), .maxDepth = 16, .maxValues = 1024});
    const json::ObjectReader reader(document);
    SaveSlotInfo info;
    reader.into("file", info.file);
    reader.into("name", info.name);
    reader.into("date", info.date);
    reader.into("day", info.day);
    reader.into("population", info.population);
    reader.into("buildings", info.buildings);
    reader.into("seed", info.seed);
    reader.into("format", info.format);
    return info;
}

SaveSlotInfo write(const Simulation& sim, std::string_view displayName, std::optional<std::string_view> base,
                   const std::filesystem::path& folder, const std::optional<CameraView>& camera) {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    const std::string file = base ? std::string(*base) : namedBase(displayName, windows);
    const auto savePath = slotURL(file, "ostrel", folder);
    const auto metaPath = slotURL(file, "meta", folder);
    if (!savePath || !metaPath) throw UnsafeSlotName(file);
    SaveFile::save(*savePath, sim, camera, ShellFiles::durableSteps());
    const SaveSlotInfo info = metadata(sim, displayName, file);
    if (const auto error = ShellFiles::writeAtomically(*metaPath, metaJson(info)))
        throw SaveFile::Error("The save's summary could not be written: " + *error);
    return info;
}

PreparedSlot prepare(const Simulation& sim, std::string_view displayName, std::string_view base,
                     const std::filesystem::path& folder, const std::optional<CameraView>& camera) {
    PreparedSlot slot;
    prepare(slot, sim, displayName, base, folder, camera);
    return slot;
}

void prepare(PreparedSlot& into, const Simulation& sim, std::string_view displayName, std::string_view base,
             const std::filesystem::path& folder, const std::optional<CameraView>& camera) {
    const auto savePath = slotURL(base, "ostrel", folder);
    const auto metaPath = slotURL(base, "meta", folder);
    if (!savePath || !metaPath) throw UnsafeSlotName(std::string(base));
    into.savePath = *savePath;
    into.metaPath = *metaPath;
    SaveGame::snapshot(into.save, sim, camera);
    into.info = metadata(sim, displayName, base);
}

void writePrepared(const PreparedSlot& slot) {
    std::error_code ec;
    std::filesystem::create_directories(slot.savePath.parent_path(), ec);
    SaveFile::writeAtomically(slot.savePath, SaveGame::encode(slot.save), ShellFiles::durableSteps());
    if (const auto error = ShellFiles::writeAtomically(slot.metaPath, metaJson(slot.info)))
        throw SaveFile::Error("The save's summary could not be written: " + *error);
}

SaveSlotInfo overwrite(const SaveSlotInfo& slot, const Simulation& sim, const std::filesystem::path& folder,
                       const std::optional<CameraView>& camera) {
    return write(sim, slot.name, slot.file, folder, camera);
}

std::vector<SaveSlotInfo> list(const std::filesystem::path& folder) {
    std::vector<SaveSlotInfo> slots;
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return slots;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".meta") continue;
        const std::string base = ShellFiles::utf8Text(path.stem());
        if (!isSafeBasename(base)) continue;
        if (!entry.is_regular_file(ec)) continue;
        // A summary that cannot be read is listed as damaged, under its file's name.
        SaveSlotInfo info;
        const ShellFiles::Read read = ShellFiles::readRegularFile(path, maxMetaBytes);
        if (!read.bytes) {
            info.name = base;
            info.damage = read.problem;
        } else {
            try {
                info = fromMetaJson(*read.bytes);
            } catch (const json::DecodeError& error) {
                info.name = base;
                info.damage = error.what();
            }
        }
        info.file = base;
        slots.push_back(std::move(info));
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [](const SaveSlotInfo& a, const SaveSlotInfo& b) { return a.date > b.date; });
    return slots;
}

std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>>
loadWithCamera(const SaveSlotInfo& slot, const std::filesystem::path& folder) {
    const auto path = slotURL(slot.file, "ostrel", folder);
    if (!path) throw UnsafeSlotName(slot.file);
    return SaveFile::load(*path);
}

std::unique_ptr<Simulation> load(const SaveSlotInfo& slot, const std::filesystem::path& folder) {
    return loadWithCamera(slot, folder).first;
}

void remove(const SaveSlotInfo& slot, const std::filesystem::path& folder) {
    for (const std::string_view extension : {"ostrel", "meta"}) {
        if (const auto path = slotURL(slot.file, extension, folder)) {
            std::error_code ignored;
            std::filesystem::remove(*path, ignored);
        }
    }
}

std::filesystem::path defaultDirectory() { return PlatformPaths::documentsFolder() / "Ostrelmoor" / "Saves"; }

} // namespace om::SaveLibrary
