/*
 * Checks that the device id is made once, stored in the data folder and given back unchanged.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavrine;

TEST(Platform, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tavrine-platform-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same number could already hold an id.
    fs::remove_all(dir);
    Platform::SetDataPath(dir);
    std::string id = Platform::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Platform::deviceUniqueIdentifier(), id);
    std::ifstream in(dir / "device-id");
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, id);
    EXPECT_FALSE(Platform::version().empty());
    EXPECT_FALSE(Platform::deviceModel().empty());
    fs::remove_all(dir);
}
