#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// Resources by path, over the build's asset folder (build/assets by default).
// A path has no extension ("Tables/TableAds", "Sounds/hit"); the file may carry one.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // The file a resource path names, trying the bare name and then the known extensions; none if absent.
    static std::optional<std::filesystem::path> Find(std::string_view path);
    // Raw bytes of a resource; none when it is missing or unreadable.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // The whole text of a file on disk by its own path (a data folder's settings, a script); none
    // when it is missing or unreadable.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // Resource paths (without extension) of the files directly under a folder, sorted.
    static std::vector<std::string> List(std::string_view folder);
};

} // namespace tavrine
