/*
 * Turns rasterised sprites into one or more texture pages plus a JSON map, and stores both in a
 * directory. Pack validates and sorts its own copy of the images, fills in the colour of
 * transparent rims, then lets TryPage lay out one page at a time and Blit copy the pixels;
 * whatever did not fit moves on to the next page. Write takes the finished Atlas, encodes the
 * pages and saves the map last. Both Write and ToJson get their names from PageFileNames, which
 * keeps the map and the files on disk in agreement.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>

namespace tavrine {

namespace {

// placed and at run in parallel: at[i] belongs to image placed[i]. The positions include the
// padding ring, so a sprite's own pixels start at at[i] + padding. Images that did not fit are
// simply absent.
struct PageFit {
    int width = 0;
    int height = 0;
    std::vector<int> placed;            // indices into the image list
    std::vector<std::array<int, 2>> at; // top-left of each padded rect
};

// Packs the given images (indices) into one page of w x h; returns the indices that fitted.
PageFit TryPage(const std::vector<SpriteImage>& images, const std::vector<int>& todo, int w, int h,
                int padding) {
    std::vector<stbrp_rect> rects(todo.size());
    for (size_t i = 0; i < todo.size(); ++i) {
        const SpriteImage& img = images[todo[i]];
        rects[i].id = static_cast<int>(i);
        // Padding goes on both sides: a sprite 60 wide with padding 2 reserves 64 pixels.
        rects[i].w = img.width + 2 * padding;
        rects[i].h = img.height + 2 * padding;
        rects[i].x = rects[i].y = 0;
        rects[i].was_packed = 0;
    }
    // One node per pixel of page width lets stb_rect_pack work with exact widths; with fewer nodes
    // it may round widths up and waste space.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));

    PageFit fit;
    fit.width = w;
    fit.height = h;
    for (const stbrp_rect& r : rects) {
        if (!r.was_packed) continue;
        fit.placed.push_back(todo[r.id]);
        fit.at.push_back({r.x, r.y});
    }
    return fit;
}

// Copies an image into the page at (x, y) and repeats its outermost pixels over the padding ring.
void Blit(AtlasPage& page, const SpriteImage& img, int x, int y, int padding) {
    // The loops start at -padding and run padding past the end, while clamping picks the source
    // pixel. For width 10 and padding 2, columns -2 and -1 read column 0, and columns 10 and 11
    // read column 9. The corners of the ring repeat the corner pixels.
    for (int row = -padding; row < img.height + padding; ++row) {
        int srcRow = std::clamp(row, 0, img.height - 1);
        int dstY = y + row;
        if (dstY < 0 || dstY >= page.height) continue;
        for (int col = -padding; col < img.width + padding; ++col) {
            int srcCol = std::clamp(col, 0, img.width - 1);
            int dstX = x + col;
            if (dstX < 0 || dstX >= page.width) continue;
            // The cast to size_t comes before the multiplication, so the offset is not computed in
            // int on large pages.
            const uint8_t* src = &img.rgba[(static_cast<size_t>(srcRow) * img.width + srcCol) * 4];
            uint8_t* dst = &page.rgba[(static_cast<size_t>(dstY) * page.width + dstX) * 4];
            std::copy(src, src + 4, dst);
        }
    }
}

// Fully transparent pixels take the colour of their opaque neighbours: filtering at a sprite's rim then
// blends towards the rim colour instead of towards black.
void BleedTransparentEdges(SpriteImage& img, int passes) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t> src;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads from a snapshot and writes to the image. Without it, a pixel filled a
        // moment ago would feed the next one in scan order and smear colour to the right and down;
        // with it, colour spreads one pixel per pass in every direction.
        src = img.rgba;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* px = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
                // Only pixels with zero alpha are recoloured, and their alpha stays zero, so the
                // sprite looks the same when drawn unfiltered.
                if (src[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const uint8_t* q = &src[(static_cast<size_t>(ny) * w + nx) * 4];
                        // A neighbour counts once it is visible or was itself filled in an earlier pass.
                        if (q[3] == 0 && q[0] == 0 && q[1] == 0 && q[2] == 0) continue;
                        sum[0] += q[0];
                        sum[1] += q[1];
                        sum[2] += q[2];
                        ++n;
                    }
                }
                // No coloured neighbour yet. The pixel is left alone, and a later pass may still
                // reach it.
                if (n == 0) continue;
                // A plain average rounded down: neighbours with red 200 and 101 give 301 / 2 =
                // 150.
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<uint8_t>(sum[c] / n);
                changed = true;
            }
        }
        // Nothing was filled, so another pass would read the same data and find nothing either. A
        // fully opaque image stops here after its first pass.
        if (!changed) break;
    }
}

// Write callback for stb_image_write: context is the vector given to stbi_write_png_to_func, and
// each chunk is appended in the order it arrives.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

// The images are taken by value because they are sorted and recoloured here, which leaves the
// caller's list untouched. An empty list succeeds with no pages. Use the atlas only when the
// result is true.
bool AtlasPacker::Pack(std::vector<SpriteImage> images, const AtlasOptions& options, Atlas& atlas,
                       std::string& error) {
    atlas = Atlas{};
    if (options.maxSize <= 0 || options.padding < 0) {
        error = "invalid atlas options";
        return false;
    }
    // Sorting first makes the output independent of the order the files were listed in.
    std::sort(images.begin(), images.end(),
              [](const SpriteImage& a, const SpriteImage& b) { return a.name < b.name; });
    // Names must be unique because ToJson uses them as object keys; a second sprite of the same
    // name would replace the first in the map.
    std::set<std::string> names;
    for (const SpriteImage& img : images) {
        if (!names.insert(img.name).second) {
            error = "sprite " + img.name + " appears twice";
            return false;
        }
        // The buffer size must match exactly, since BleedTransparentEdges and Blit index the
        // pixels by width and height without checking the buffer.
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4) {
            error = "sprite " + img.name + " has no valid pixels";
            return false;
        }
        // The padded size has to fit, not just the sprite: with maxSize 4096 and padding 2 the
        // largest sprite side is 4092. Checking here also means that any sprite left over can go
        // on a fresh page of full size.
        if (img.width + 2 * options.padding > options.maxSize ||
            img.height + 2 * options.padding > options.maxSize) {
            error = "sprite " + img.name + " is larger than an atlas page";
            return false;
        }
    }

    for (SpriteImage& img : images)
        BleedTransparentEdges(img, 2);

    // Indices into the sorted images are handed around instead of the images themselves, so images
    // must not be reordered from here on.
    std::vector<int> todo(images.size());
    for (size_t i = 0; i < images.size(); ++i)
        todo[i] = static_cast<int>(i);

    while (!todo.empty()) {
        // The smallest power-of-two page (square, or twice as tall as wide) that takes everything left;
        // failing that, a full-size page and the rest on the next one.
        PageFit chosen;
        bool found = false;
        // Sizes are tried from small to large: 64x64, 64x128, 128x128, 128x256 and so on. With
        // maxSize 4096 the last is 4096x4096, since 4096x8192 exceeds the limit. A size is
        // accepted only if everything left fits on it.
        for (int w = 64; w <= options.maxSize && !found; w *= 2) {
            for (int h : {w, w * 2}) {
                if (h > options.maxSize) continue;
                PageFit fit = TryPage(images, todo, w, h, options.padding);
                if (fit.placed.size() == todo.size()) {
                    chosen = std::move(fit);
                    found = true;
                    break;
                }
            }
        }
        if (!found) chosen = TryPage(images, todo, options.maxSize, options.maxSize, options.padding);
        if (chosen.placed.empty()) {
            error = "atlas packing made no progress";
            return false;
        }

        // A page keeps only the rows it uses (in steps of 128): a nearly square atlas of 4096 x 2700
        // costs two thirds of the texture memory of 4096 x 4096.
        int usedHeight = 0;
        for (size_t i = 0; i < chosen.placed.size(); ++i)
            usedHeight =
                std::max(usedHeight, chosen.at[i][1] + images[chosen.placed[i]].height + 2 * options.padding);
        AtlasPage page;
        page.width = chosen.width;
        // Rounds up to a multiple of 128: 2700 used rows give 2827 / 128 = 22, so 2816 rows. The
        // minimum matters on small pages, where 40 used rows on a 64-high page would otherwise
        // grow to 128.
        page.height = std::min(chosen.height, (usedHeight + 127) / 128 * 128);
        page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
        // Taken before the page is appended, so it equals the index the page will have in
        // atlas.pages.
        int pageIndex = static_cast<int>(atlas.pages.size());
        std::set<int> placed(chosen.placed.begin(), chosen.placed.end());
        for (size_t i = 0; i < chosen.placed.size(); ++i) {
            const SpriteImage& img = images[chosen.placed[i]];
            // Skips the padding ring, so both Blit and the stored placement refer to the sprite's
            // own top-left pixel.
            int x = chosen.at[i][0] + options.padding;
            int y = chosen.at[i][1] + options.padding;
            Blit(page, img, x, y, options.padding);
            atlas.sprites.push_back(
                {img.name, pageIndex, x, y, img.width, img.height, img.border, img.pivot});
        }
        atlas.pages.push_back(std::move(page));

        // Keeps the leftover indices in their existing order, so the next page is again packed
        // from a list sorted by name.
        std::vector<int> rest;
        for (int idx : todo)
            if (!placed.count(idx)) rest.push_back(idx);
        todo = std::move(rest);
    }
    // Sprites were appended page by page in packing order; sorting again restores name order
    // across all pages.
    std::sort(atlas.sprites.begin(), atlas.sprites.end(),
              [](const SpritePlacement& a, const SpritePlacement& b) { return a.name < b.name; });
    return true;
}

// A single page gets no number. A count of zero gives an empty list.
std::vector<std::string> AtlasPacker::PageFileNames(const std::string& name, size_t pageCount) {
    std::vector<std::string> files;
    if (pageCount == 1) {
        files.push_back(name + ".png");
        return files;
    }
    for (size_t i = 0; i < pageCount; ++i)
        files.push_back(name + "_" + std::to_string(i) + ".png");
    return files;
}

// ordered_json keeps insertion order, so the keys come out in the order of atlas.sprites and equal
// atlases give equal text. A sprite's page value is an index into the pages array.
std::string AtlasPacker::ToJson(const Atlas& atlas, const std::string& name) {
    nlohmann::ordered_json root;
    root["pages"] = PageFileNames(name, atlas.pages.size());
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const SpritePlacement& s : atlas.sprites) {
        nlohmann::ordered_json e;
        e["page"] = s.page;
        e["x"] = s.x;
        e["y"] = s.y;
        e["w"] = s.width;
        e["h"] = s.height;
        e["pivot"] = {s.pivot[0], s.pivot[1]};
        e["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        sprites[s.name] = std::move(e);
    }
    root["sprites"] = std::move(sprites);
    return root.dump(1) + "\n";
}

// The rows are tightly packed, hence a stride of width * 4. The compression level is a global of
// stb_image_write, so setting it affects later PNG writes in the process too. If encoding fails
// the callback is not called and the result is empty, which Write checks for.
std::vector<uint8_t> AtlasPacker::EncodePng(const AtlasPage& page) {
    std::vector<uint8_t> out;
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(AppendBytes, &out, page.width, page.height, 4, page.rgba.data(), page.width * 4);
    return out;
}

bool AtlasPacker::Write(const Atlas& atlas, const std::string& dir, const std::string& name,
                        std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    std::vector<std::string> files = PageFileNames(name, atlas.pages.size());
    // A page left over from an earlier build with more pages would be picked up by nobody, but it
    // would confuse anyone reading the folder.
    std::set<std::string> keep(files.begin(), files.end());
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string file = entry.path().filename().string();
        bool ours =
            file == name + ".png" || (file.rfind(name + "_", 0) == 0 && entry.path().extension() == ".png");
        if (ours && !keep.count(file)) fs::remove(entry.path(), ec);
    }
    // Writes to a temporary name and then renames it over the target, so a reader of the final
    // path does not meet a half-written file. Every failure path sets error.
    auto writeFile = [&](const std::string& path, const void* data, size_t size) {
        std::string tmp = path + ".tmp";
        {
            // The inner block closes the stream before the rename.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
            if (!out) {
                error = "cannot write " + tmp;
                return false;
            }
        }
        fs::rename(tmp, path, ec);
        if (ec) {
            error = "cannot replace " + path + ": " + ec.message();
            return false;
        }
        return true;
    };
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        std::vector<uint8_t> png = EncodePng(atlas.pages[i]);
        if (png.empty()) {
            error = "PNG encoding failed";
            return false;
        }
        if (!writeFile(dir + "/" + files[i], png.data(), png.size())) return false;
    }
    // The map goes last, once every page it names has been written; a failure on a page returns
    // before the map is replaced.
    std::string json = ToJson(atlas, name);
    return writeFile(dir + "/" + name + ".json", json.data(), json.size());
}

} // namespace tavrine
