// A folder of one test's own for the files it writes, made for this run and removed afterwards.
#pragma once

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace om::test {

// "ostrel-NAME-N" in the temporary folder (in NAME, what is not a letter, a digit, '.', '-' or '_' becomes
// '-'), N the first number of this process's count whose folder is not there yet. Making a folder that is
// already there fails, so the folder is this run's alone even when two test programs, or the suites of two
// clones, run side by side on one machine. It is made empty, and removed with everything in it when this
// goes.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view name) {
        static std::atomic<std::int64_t> count = 0;
        std::string plain(name);
        for (char& c : plain)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '-';
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        // A folder another run removes between the failed making and the check that it is one makes the
        // call report "File exists" as an error: that number, too, is passed for the next.
        for (int tries = 0; tries < 100000; ++tries) {
            path_ = temporary / ("ostrel-" + plain + "-" + std::to_string(count++));
            std::error_code failed;
            if (std::filesystem::create_directory(path_, failed) && !failed) return;
        }
        throw std::runtime_error("no scratch folder could be made in " + temporary.string());
    }
    ~ScratchFolder() {
        // Under Wine a program that has just ended can keep its files locked a moment longer: the folder
        // is tried again for a while, and what is still left then stays rather than failing the test.
        for (int tries = 0; tries < 40; ++tries) {
            std::error_code failed;
            std::filesystem::remove_all(path_, failed);
            if (!failed) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& part) const { return path_ / part; }

  private:
    std::filesystem::path path_;
};

} // namespace om::test
