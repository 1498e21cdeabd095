// AtomicFileWriter: writes a file aside, in the same folder, and renames it into place only when every
// byte is written, so the target is never left half-written.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace om {

class AtomicFileWriter {
  public:
    // Opens a temporary file beside `path`; check ok() before writing.
    explicit AtomicFileWriter(std::string path);
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool ok() const { return out_.good(); }
    void write(std::span<const std::uint8_t> bytes);
    // Closes the temporary file and renames it over the target; false (target untouched) on any failure.
    bool commit();

  private:
    std::string path_;
    std::string tempPath_;
    std::ofstream out_;
    bool committed_ = false;
};

} // namespace om
