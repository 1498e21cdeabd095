// Writing a save aside and renaming it into place; reading one within its size cap.
#include "OstrelCore/SaveGame/SaveFile.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <boost/json/value.hpp>

#include <fstream>
#include <system_error>

namespace om::SaveFile {

namespace {

constexpr const char* damagedText = "The save file is damaged and can't be opened.";

void removeQuietly(const std::filesystem::path& p) {
    std::error_code ignored;
    std::filesystem::remove(p, ignored);
}

} // namespace

void writeAtomically(const std::filesystem::path& path, std::string_view bytes, const Rename& rename) {
    std::filesystem::path temporary = path;
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.flush();
        // Not built yet: forcing the written bytes onto the disk (fsync, FlushFileBuffers) needs the
        // platform layer; until then the flush hands them to the operating system before the rename.
        out.close();
        if (!out) {
            removeQuietly(temporary);
            throw Error("The game could not be saved: writing " + temporary.string() + " failed.");
        }
    }
    try {
        if (rename)
            rename(temporary, path);
        else
            std::filesystem::rename(temporary, path);
    } catch (const std::exception& e) {
        removeQuietly(temporary);
        throw Error("The game could not be saved: " + std::string(e.what()));
    }
}

std::string readBounded(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw Error("The save file " + path.string() + " can't be read: " + ec.message() + ".");
    if (size > maxBytes)
        throw Error("The file " + path.string() + " is too large to be a save (" + std::to_string(size) +
                    " bytes, at most " + std::to_string(maxBytes) + ").");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("The save file " + path.string() + " can't be read.");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size() ||
        in.peek() != std::ifstream::traits_type::eof())
        throw Error("The save file " + path.string() + " changed while it was read.");
    return bytes;
}

void save(const std::filesystem::path& path, Simulation& sim, const std::optional<CameraView>& camera,
          const Rename& rename) {
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) throw Error("The game could not be saved: " + ec.message() + ".");
    }
    writeAtomically(path, SaveGame::encode(sim, camera), rename);
}

std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> load(const std::filesystem::path& path) {
    std::string bytes = readBounded(path);
    try {
        const json::Value document = json::parse(bytes, SaveGame::limits());
        std::string().swap(bytes); // the text is not needed beside its tree
        return SaveGame::decodeParsed(document);
    } catch (const SaveGame::SquareGridSave& e) {
        throw Error(e.message());
    } catch (const json::DecodeError&) {
        throw Error(damagedText);
    }
}

} // namespace om::SaveFile
