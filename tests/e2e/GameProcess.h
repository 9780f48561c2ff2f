#pragma once

// Runs the real game binary headless in a folder of its own and reads what it reports.
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace e2e {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    nlohmann::json state;
    std::string log;
};

// An empty folder for one test's runs.
inline fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tavrine-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `tavrine --headless` with `args` on the data folder dir/data; the state and log land in `dir`
// under `name`.
inline GameRun RunGame(const std::string& args, const fs::path& dir, const std::string& name = "run") {
    fs::path out = dir / (name + ".json"), log = dir / (name + ".log");
    std::string cmd = std::string(TAVRINE_BINARY_DIR) + "/tavrine --headless --data-dir '" +
                      (dir / "data").string() + "' --state-out '" + out.string() + "' " + args + " > '" +
                      log.string() + "' 2>&1";
    GameRun r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    if (in) r.state = nlohmann::json::parse(in, nullptr, false);
    r.log = ReadText(log);
    return r;
}

// The log's error lines, one per line.
inline std::string ErrorLines(const std::string& log) {
    std::string errors;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        if (line.find("[error]") != std::string::npos) errors += line + "\n";
        start = end + 1;
    }
    return errors;
}

} // namespace e2e
