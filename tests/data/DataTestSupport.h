/*
 * Gives the data tests a disk folder of their own and a view of the log. Each helper takes its
 * resource when built and gives it back when destroyed, so scope decides how long it lasts.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tavrine::test {

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("tavrine_data_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code form does not throw on a file system error, which would end the program
        // in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so a capture must not be copied or moved while it
        // is installed.
        mOld = Log::SetSink([this](LogLevel level, std::string_view msg) {
            lines.push_back({level, std::string(msg)});
        });
    }
    // Captures must end in reverse order of creation, because each restores the sink it found.
    ~LogCapture() { Log::SetSink(std::move(mOld)); }
    bool Has(LogLevel level, std::string_view part) const {
        for (const auto& l : lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.level == level;
        return n;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    Log::Sink mOld;
};

// The default store on a real file in a temporary folder.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::OpenDefault(dir.path / "prefs.db")); }
    // Runs before dir is destroyed, so the file is closed before its folder goes.
    void TearDown() override { PlayerPrefs::Default().Close(); }
    TempDir dir;
};

} // namespace tavrine::test
