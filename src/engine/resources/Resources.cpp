/*
 * Finds resources under one root folder and reads them whole. Find turns a resource path into a
 * file, LoadBytes reads that file, and LoadText copies the bytes into a string, while ReadFile
 * takes a disk path and skips the lookup. Loading failures come back as an empty optional, not an
 * exception.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tavrine {

namespace {
std::filesystem::path DefaultRoot() {
    // The environment variable wins over the folder beside the program. With no base path from
    // SDL, the result is "assets" relative to the working directory.
    if (const char* env = std::getenv("TAVRINE_ASSETS")) return env;
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base / "assets";
}

std::filesystem::path& Root() {
    // Worked out once, at first use; later changes to the environment have no effect.
    static std::filesystem::path sRoot = DefaultRoot();
    return sRoot;
}

// Order decides between files of the same name: .json is taken before .png. The empty first entry
// lets a path that already has its extension match.
constexpr const char* kExtensions[] = {"", ".bytes", ".json", ".png", ".wav", ".ogg", ".txt", ".ttc", ".ttf"};
} // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Root() = std::move(root);
}
const std::filesystem::path& Resources::root() {
    return Root();
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    // Resource paths are relative and never climb out of the asset folder.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    std::error_code ec;
    for (const char* ext : kExtensions) {
        std::filesystem::path p = Root() / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::path dir = Root() / std::string(folder);
    // Given an error code, a folder that cannot be opened yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        // Sounds/hit.wav becomes "Sounds/hit"; a hit.ogg beside it would add the same entry again.
        out.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace tavrine
