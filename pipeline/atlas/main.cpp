// tavrine-atlas: turns the art manifest and its rasterised sprites into the game's sprite atlas.
//   expand        --manifest M --sprite NAME --out FILE.svg   (fills a template's {{TOKENS}})
//   pack          --manifest M --images DIR --out-dir DIR [--name total] [--max-size 4096] [--padding 2]
//   contact-sheet --manifest M --images DIR --out FILE.svg [--filter a,b] [--columns 12]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "AtlasPacker.h"
#include "ContactSheet.h"
#include "SpriteManifest.h"

using namespace tavrine;

namespace {

// Writes the reason to stderr under the tool's name and returns 1, so a command can report and
// leave in one statement; main passes that value on as the exit code.
int Fail(const std::string& message) {
    std::cerr << "tavrine-atlas: " << message << "\n";
    return 1;
}

// Reads name and value in pairs, starting after the command word. A repeated name keeps its last
// value. A final name with no value is not stored, so main's checks report a required option as
// absent.
std::map<std::string, std::string> ParseOptions(int argc, char** argv, int first) {
    std::map<std::string, std::string> options;
    for (int i = first; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    return options;
}

// Binary mode keeps the bytes as they are on disk, without line-ending translation. When the file
// cannot be opened, out is left untouched.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Accepts the text only if the number uses all of it: "12" passes, while "12px" stops after two
// characters and is refused. std::stoi throws on empty text or overflow, which also ends as false.
bool ToInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Fills one sprite's template: the manifest entry names the source and supplies the vars, and
// SpriteManifest::Expand substitutes them. The map is taken by non-const reference because
// operator[] may insert.
int Expand(std::map<std::string, std::string>& opt) {
    std::string error;
    auto manifest = SpriteManifest::Load(opt["--manifest"], error);
    if (!manifest) return Fail(error);
    const SpriteEntry* sprite = manifest->Find(opt["--sprite"]);
    if (!sprite) return Fail("no sprite " + opt["--sprite"] + " in " + opt["--manifest"]);
    // The source path is relative to the manifest, so it is joined to the manifest's folder and
    // the tool can run from any working directory.
    std::string sourcePath =
        (std::filesystem::path(opt["--manifest"]).parent_path() / sprite->source).string();
    std::string svg;
    if (!ReadText(sourcePath, svg)) return Fail("cannot read " + sourcePath);
    auto expanded = SpriteManifest::Expand(svg, sprite->vars, error);
    if (!expanded) return Fail(sprite->name + " (" + sourcePath + "): " + error);
    std::ofstream out(opt["--out"], std::ios::binary | std::ios::trunc);
    out << *expanded;
    // A stream that failed to open stays in a failed state, so this check covers that case as
    // well.
    if (!out) return Fail("cannot write " + opt["--out"]);
    return 0;
}

int Pack(std::map<std::string, std::string>& opt) {
    std::string error;
    auto manifest = SpriteManifest::Load(opt["--manifest"], error);
    if (!manifest) return Fail(error);
    AtlasOptions options;
    // count is tested first because operator[] would insert an empty value for an absent option,
    // and ToInt would refuse it. Without the option, the default in AtlasOptions stands.
    if (opt.count("--max-size") && !ToInt(opt["--max-size"], options.maxSize)) return Fail("bad --max-size");
    if (opt.count("--padding") && !ToInt(opt["--padding"], options.padding)) return Fail("bad --padding");
    std::string name = opt.count("--name") ? opt["--name"] : "total";

    std::vector<SpriteImage> images;
    for (const SpriteEntry& entry : manifest->sprites()) {
        std::string path = opt["--images"] + "/" + entry.name + ".png";
        int w = 0, h = 0, channels = 0;
        // The final 4 asks stb_image for RGBA whatever the file holds, which the copy of w * h * 4
        // bytes below relies on; a 64x32 image gives 8192 bytes.
        stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (!pixels) return Fail("cannot load " + path + ": " + stbi_failure_reason());
        SpriteImage img;
        img.name = entry.name;
        img.width = w;
        img.height = h;
        img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
        // The pixels are already copied, and freeing them before the size check means its early
        // return leaks nothing.
        stbi_image_free(pixels);
        // Borders are given in pixels of the manifest's size, so an image of another size would
        // make the insets point at the wrong places.
        if (w != entry.width || h != entry.height)
            return Fail(path + " is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
                        std::to_string(entry.width) + "x" + std::to_string(entry.height));
        img.border = entry.border;
        img.pivot = entry.pivot;
        images.push_back(std::move(img));
    }
    Atlas atlas;
    // Every image is loaded and checked before packing starts, and Write is reached only after
    // packing succeeds. The images are handed over here and must not be used afterwards.
    if (!AtlasPacker::Pack(std::move(images), options, atlas, error)) return Fail(error);
    if (!AtlasPacker::Write(atlas, opt["--out-dir"], name, error)) return Fail(error);
    std::cout << "tavrine-atlas: " << atlas.sprites.size() << " sprites on " << atlas.pages.size()
              << " page(s)";
    for (const AtlasPage& page : atlas.pages)
        std::cout << " " << page.width << "x" << page.height;
    std::cout << "\n";
    return 0;
}

int Sheet(std::map<std::string, std::string>& opt) {
    std::string error;
    auto manifest = SpriteManifest::Load(opt["--manifest"], error);
    if (!manifest) return Fail(error);
    std::vector<std::string> filters;
    if (opt.count("--filter")) {
        std::stringstream list(opt["--filter"]);
        // Empty items are dropped, so "a,,b" gives two filters. An empty prefix would otherwise
        // match every sprite.
        for (std::string item; std::getline(list, item, ',');)
            if (!item.empty()) filters.push_back(item);
    }
    int columns = 12;
    if (opt.count("--columns") && !ToInt(opt["--columns"], columns)) return Fail("bad --columns");
    std::vector<ContactSheetItem> items;
    for (const SpriteEntry& entry : manifest->sprites()) {
        // With no filters every sprite is wanted. Otherwise the name must begin with one of them:
        // rfind with position 0 can match only at the start, so "btn" takes "btn_ok" but not
        // "big_btn".
        bool wanted = filters.empty();
        for (const std::string& f : filters)
            wanted = wanted || entry.name.rfind(f, 0) == 0;
        if (!wanted) continue;
        items.push_back({entry.name, opt["--images"] + "/" + entry.name + ".png", entry.width, entry.height});
    }
    std::string title = opt.count("--title") ? opt["--title"] : "Tavrine sprites";
    if (!ContactSheet::WriteSvg(items, title, columns, opt["--out"], error)) return Fail(error);
    return 0;
}

} // namespace

// Required options are checked here, before a command runs, because the commands read them with
// operator[], which turns a missing one into an empty string without complaint.
int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: tavrine-atlas expand|pack|contact-sheet --option value ...");
    std::string command = argv[1];
    auto options = ParseOptions(argc, argv, 2);
    if (!options.count("--manifest")) return Fail("--manifest is required");
    if (command == "expand") {
        if (!options.count("--sprite") || !options.count("--out"))
            return Fail("expand needs --sprite and --out");
        return Expand(options);
    }
    if (command == "pack") {
        if (!options.count("--images") || !options.count("--out-dir"))
            return Fail("pack needs --images and --out-dir");
        return Pack(options);
    }
    if (command == "contact-sheet") {
        if (!options.count("--images") || !options.count("--out"))
            return Fail("contact-sheet needs --images and --out");
        return Sheet(options);
    }
    return Fail("unknown command " + command);
}
