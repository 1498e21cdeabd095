// Bounded reads and durable atomic writes of the shell's files.
#include "OstrelGame/Shell/ShellFiles.hpp"

#include "OstrelPlatform/Services/DurableFile.hpp"

#include <fstream>
#include <system_error>

namespace om::ShellFiles {

std::filesystem::path utf8Path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

const SaveFile::DiskSteps& durableSteps() {
    static const SaveFile::DiskSteps steps{DurableFile::flushToDisk, DurableFile::replace};
    return steps;
}

Read readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    Read read;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return read;
    read.exists = true;
    if (!std::filesystem::is_regular_file(status)) {
        read.problem = "it is not a regular file";
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        read.problem = ec.message();
        return read;
    }
    if (size > maxBytes) {
        read.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.problem = "it cannot be opened";
        return read;
    }
    // One byte more than the size tells a file that grew since the size was taken; never more is read.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::uintmax_t>(in.gcount());
    if (in.bad() || got > maxBytes) {
        read.problem =
            got > maxBytes ? "it is larger than " + std::to_string(maxBytes) + " bytes" : "it cannot be read";
        return read;
    }
    bytes.resize(static_cast<std::size_t>(got));
    read.bytes = std::move(bytes);
    return read;
}

std::optional<std::string> writeAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
    }
    try {
        SaveFile::writeAtomically(path, bytes, durableSteps());
    } catch (const SaveFile::Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace om::ShellFiles
