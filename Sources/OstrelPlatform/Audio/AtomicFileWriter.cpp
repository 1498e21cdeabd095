// AtomicFileWriter: the temporary file, its rename into place and its clean-up.
#include "OstrelPlatform/Audio/AtomicFileWriter.hpp"

#include <filesystem>
#include <system_error>

namespace om {

AtomicFileWriter::AtomicFileWriter(std::string path)
    : path_(std::move(path)), tempPath_(path_ + ".tmp"), out_(tempPath_, std::ios::binary | std::ios::trunc) {
}

AtomicFileWriter::~AtomicFileWriter() {
    if (committed_) return;
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
}

void AtomicFileWriter::write(std::span<const std::uint8_t> bytes) {
    if (out_.good())
        out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool AtomicFileWriter::commit() {
    if (committed_) return true;
    out_.flush();
    const bool written = out_.good();
    out_.close();
    if (!written || out_.fail()) return false;
    std::error_code error;
    std::filesystem::rename(tempPath_, path_, error);
    committed_ = !error;
    return committed_;
}

} // namespace om
