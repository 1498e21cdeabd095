// Forcing files onto the disk and moving a finished file over an old one, on a real folder.
#include "OstrelPlatform/Services/DurableFile.hpp"

#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace om {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(DurableFile, FlushesAndReplacesOrLeavesBothFilesAsTheyWere) {
    const test::ScratchFolder folder("durable-file");
    const fs::path save = folder / "slot.ostrel";
    const fs::path temporary = folder / "slot.ostrel.saving";
    write(save, "old");
    write(temporary, "new");

    EXPECT_NO_THROW(DurableFile::flushToDisk(temporary));
    EXPECT_EQ(contents(temporary), "new");
    DurableFile::replace(temporary, save);
    EXPECT_EQ(contents(save), "new");
    EXPECT_FALSE(fs::exists(temporary));

    // Nothing to flush or to move: an error, and the save untouched.
    EXPECT_THROW(DurableFile::flushToDisk(temporary), std::system_error);
    EXPECT_THROW(DurableFile::replace(temporary, save), std::system_error);
    EXPECT_EQ(contents(save), "new");
}

} // namespace
} // namespace om
