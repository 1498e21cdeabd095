// Writing a save aside and renaming it into place; reading one within its size cap.
#include "OstrelCore/SaveGame/SaveFile.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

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

void writeAtomically(const std::filesystem::path& path, std::string_view bytes, const DiskSteps& disk) {
    writeAtomically(
        path, [&](const ByteSink& put) { put(bytes); }, disk);
}

void writeAtomically(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce,
                     const DiskSteps& disk) {
    std::filesystem::path temporary = path;
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        try {
            if (out)
                produce([&](std::string_view piece) {
                    if (out) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
                });
        } catch (...) {
            out.close();
            removeQuietly(temporary);
            throw;
        }
        out.close();
        if (!out) {
            removeQuietly(temporary);
            throw Error("writing " + temporary.string() + " failed.");
        }
    }
    try {
        if (disk.flush) disk.flush(temporary);
        if (disk.rename)
            disk.rename(temporary, path);
        else
            std::filesystem::rename(temporary, path);
    } catch (const std::exception& e) {
        removeQuietly(temporary);
        throw Error(e.what());
    }
}

namespace {

// The size of the file at `path`, refused when it is larger than `maxBytes`.
std::size_t boundedSize(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw Error("The save file " + path.string() + " can't be read: " + ec.message() + ".");
    if (size > maxBytes)
        throw Error("The file " + path.string() + " is too large to be a save (" + std::to_string(size) +
                    " bytes, at most " + std::to_string(maxBytes) + ").");
    return static_cast<std::size_t>(size);
}

[[noreturn]] void changedWhileRead(const std::filesystem::path& path) {
    throw Error("The save file " + path.string() + " changed while it was read.");
}

} // namespace

std::string readBounded(const std::filesystem::path& path, std::size_t maxBytes) {
    const std::size_t size = boundedSize(path, maxBytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("The save file " + path.string() + " can't be read.");
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size() ||
        in.peek() != std::ifstream::traits_type::eof())
        changedWhileRead(path);
    return bytes;
}

void save(const std::filesystem::path& path, const Simulation& sim, const std::optional<CameraView>& camera,
          const DiskSteps& disk) {
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) throw Error("The game could not be saved: " + ec.message() + ".");
    }
    try {
        writeAtomically(
            path, [&](const ByteSink& put) { SaveGame::encodeTo(sim, camera, put); }, disk);
    } catch (const Error& e) {
        throw Error("The game could not be saved: " + std::string(e.what()));
    }
}

std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> load(const std::filesystem::path& path) {
    const std::size_t size = boundedSize(path, SaveGame::maxFileBytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("The save file " + path.string() + " can't be read.");
    // Read a window at a time into the records, never held whole.
    std::size_t read = 0;
    const json::TextReader::Source source = [&](char* into, std::size_t room) {
        in.read(into, static_cast<std::streamsize>(room));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) throw Error("The save file " + path.string() + " can't be read.");
        read += got;
        if (read > size) changedWhileRead(path);
        return got;
    };
    try {
        SaveGame save = SaveGame::read(source);
        if (read != size) changedWhileRead(path);
        in.close();
        return SaveGame::open(std::move(save));
    } catch (const SaveGame::SquareGridSave& e) {
        throw Error(e.message());
    } catch (const json::DecodeError&) {
        throw Error(damagedText);
    } catch (const json::TextReader::Fault&) {
        throw Error(damagedText);
    }
}

} // namespace om::SaveFile
