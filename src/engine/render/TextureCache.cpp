/*
 * Loads images, scales them and makes SDL textures of them, cached per renderer by path, grey flag
 * and pixel scale. Get does it all at once: it looks for a texture, then for cached pixels, and
 * otherwise decodes the file. GetSoon leaves the decoding to a worker thread and returns nothing
 * until a later call, or FinishPending, joins the worker and files its pixels. The shared store
 * has no lock: workers write only to their own Job and the decode counter, and the store must stay
 * on one thread. Failures are cached like results, so a missing image is not read again each
 * frame.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/SpriteBaker.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace tavrine {

namespace {
// By path, plain and grey apart, a few pixel scales each; string_view lookups allocate nothing on
// the per-frame path.
template <class V> using ByPath = std::map<std::string, std::vector<V>, std::less<>>;
// A fifth scale pushes out the one added first, not the one used least recently. Pixels and
// textures are counted separately, and so are plain and grey.
constexpr size_t kScalesPerImage = 4;

// Copying it copies only the pointer and nothing is freed with it, so one holder at a time must
// own the surface. A null surface records an image that could not be loaded.
struct Pixels {
    SDL_Surface* surface = nullptr;
    float scale = 0, scaleY = 0;
    int nativeW = 0, nativeH = 0;
};

// An image being made at another size on a worker thread.
struct Job {
    std::string path;
    SDL_Renderer* renderer = nullptr; // the one that asked, for FinishPending; none once released
    bool grey = false, keepPixels = false;
    float scale = 0, scaleY = 0;
    Pixels result;
    std::string report;
    // Set last by the worker; the main thread may read result and report only once this is true or
    // the worker is joined.
    std::atomic<bool> done{false};
    std::thread worker;
};

struct Store {
    // A worker still busy when the program ends is waited for (a running thread cannot be
    // dropped), and the pixels are freed even when Clear was never reached. Textures are not
    // touched: each went with its renderer.
    ~Store() {
        for (auto& job : jobs) {
            if (job->worker.joinable()) job->worker.join();
            if (job->result.surface) SDL_FreeSurface(job->result.surface);
        }
        for (auto& map : surfaces)
            for (auto& [key, list] : map)
                for (Pixels& p : list)
                    if (p.surface) SDL_FreeSurface(p.surface);
    }
    std::vector<std::unique_ptr<Job>> jobs;
    // Index 0 holds plain images and 1 grey ones, here and in textures.
    std::array<ByPath<Pixels>, 2> surfaces;
    std::map<SDL_Renderer*, std::array<ByPath<TextureCache::Entry>, 2>> textures;
    std::set<std::string> reported;
};

Store& S() {
    static Store sStore;
    return sStore;
}

std::atomic<int> sDecodes{0}; // workers decode too

// The image at a pixel scale of its own size (never above it), area-filtered. Touches no shared
// state, so a worker thread can run it; a failure is described in `report`.
Pixels LoadSurface(const std::string& path, float scale, float scaleY, std::string& report) {
    Pixels out;
    out.scale = scale;
    out.scaleY = scaleY;
    auto file = Resources::Find(path);
    std::string error;
    PngDecoder::Pixels px;
    if (file) {
        px = PngDecoder::Load(file->string(), error);
        // Counts each attempt on a file that was found, even one that fails to decode.
        ++sDecodes;
    }
    if (!px) {
        report = "Image " + path + " is missing or unreadable" + (error.empty() ? "" : ": " + error);
        return out;
    }
    out.nativeW = px.width;
    out.nativeH = px.height;
    // Rounded to the nearest pixel and kept at 1 or more: at scale 0.1 a 104 x 3 image becomes 10
    // x 1, since 0.3 would round to 0.
    const int w = std::max(1, static_cast<int>(std::lround(px.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(px.height * scaleY)));
    out.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out.surface)
        SpriteBaker::Resample(SpriteBaker::View::Rgba(px.data.get() + px.offset, px.stride),
                              {0, 0, px.width, px.height}, out.surface, {0, 0, w, h});
    return out;
}

// Exact float comparison works because both sides have been through Quantised. The pointer lasts
// only until the list next changes.
template <class V> V* Find(std::vector<V>& list, float scale, float scaleY) {
    for (V& v : list)
        if (v.scale == scale && v.scaleY == scaleY) return &v;
    return nullptr;
}

// A positive scale is only capped at 1 (0.5 stays 0.5, 1.7 becomes 1); zero or less means the
// screen's current scale, quantised by AtlasPages. A positive value up to 1 passes through a
// second time unchanged, so callers here can hand it on to Get.
float Quantised(float scale) {
    return scale > 0 ? std::min(scale, 1.0f) : AtlasPages::QuantiseScale(UISpace::pixelsPerUnit());
}
} // namespace

// Returns a new surface that the caller must free, and leaves the source as it was. Workers call
// it too, so it must not touch the store.
SDL_Surface* TextureCache::MakeGrey(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* grey = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    SpriteBaker::Tint(grey, true, {255, 255, 255, 255});
    SDL_UnlockSurface(grey);
    return grey;
}

namespace {
// Logs a given message once until Clear. It uses the store, so workers leave their message in
// Job::report and File passes it on here.
void Report(const std::string& report) {
    if (!report.empty() && S().reported.insert(report).second) Log::Error(report);
}

// Takes over the surface in `made`. The reference returned lasts until this list changes again.
const Pixels& Keep(std::string_view path, bool grey, Pixels made) {
    auto& surfaces = S().surfaces[grey ? 1 : 0];
    auto it = surfaces.find(path);
    if (it == surfaces.end()) it = surfaces.emplace(std::string(path), std::vector<Pixels>{}).first;
    auto& list = it->second;
    if (list.size() >= kScalesPerImage) { // the oldest scale goes; its textures stay until released
        PixelTarget::FinishAll();         // a copy of it may still be waiting to be written
        if (list.front().surface) SDL_FreeSurface(list.front().surface);
        list.erase(list.begin());
    }
    list.push_back(made); // a missing image stays missing: no retry every frame
    return list.back();
}

const Pixels& SurfaceAt(std::string_view path, bool grey, float q, float qy) {
    auto& surfaces = S().surfaces[grey ? 1 : 0];
    if (auto it = surfaces.find(path); it != surfaces.end())
        if (Pixels* p = Find(it->second, q, qy)) return *p;
    Pixels made;
    if (grey) {
        // The copy brings over the scales and the native size. Its surface still belongs to the
        // plain entry, so the pointer is replaced by a new grey one and not freed; a missing plain
        // image gives a missing grey one.
        made = SurfaceAt(path, false, q, qy);
        made.surface = TextureCache::MakeGrey(made.surface);
    } else {
        std::string report;
        made = LoadSurface(std::string(path), q, qy, report);
        Report(report);
    }
    return Keep(path, grey, made);
}

// True also for an entry whose texture could not be made, so a failure counts as settled.
bool HaveTexture(SDL_Renderer* r, std::string_view path, bool grey, float q, float qy) {
    auto& map = S().textures[r][grey ? 1 : 0];
    auto it = map.find(path);
    return it != map.end() && Find(it->second, q, qy);
}

bool HaveSurface(std::string_view path, bool grey, float q, float qy) {
    auto& map = S().surfaces[grey ? 1 : 0];
    auto it = map.find(path);
    return it != map.end() && Find(it->second, q, qy);
}

// Drops the pixels of an image at a scale (plain and grey) once its texture holds them: a renderer
// that draws on the CPU would otherwise keep two copies of a screen-sized backdrop.
void Forget(std::string_view path, float q, float qy) {
    for (auto& surfaces : S().surfaces) {
        auto it = surfaces.find(path);
        if (it == surfaces.end()) continue;
        auto& list = it->second;
        for (auto p = list.begin(); p != list.end(); ++p)
            if (p->scale == q && p->scaleY == qy) {
                if (p->surface) SDL_FreeSurface(p->surface);
                // Erasing invalidates p, so the loop has to stop here; a scale is listed at most
                // once.
                list.erase(p);
                break;
            }
        if (list.empty()) surfaces.erase(it);
    }
}

void Finish(Job& job) {
    if (job.worker.joinable()) job.worker.join();
}

// Files what a finished worker made (joined already), unless that image and scale were made on
// this thread meanwhile.
void File(Job& job) {
    Report(job.report);
    bool made = HaveSurface(job.path, job.grey, job.scale, job.scaleY);
    // Textures count as well as pixels, because Get may have dropped the pixels after making the
    // texture.
    for (const auto& [renderer, maps] : S().textures)
        made = made || HaveTexture(renderer, job.path, job.grey, job.scale, job.scaleY);
    if (made) {
        if (job.result.surface) SDL_FreeSurface(job.result.surface);
    } else {
        Keep(job.path, job.grey, job.result);
    }
    // The surface now belongs to the cache or is freed, so the job must no longer point at it.
    job.result = {};
}
} // namespace

// Only asks and starts no load. True also for a cached failure, and for a finished worker whose
// result GetSoon has yet to file.
bool TextureCache::Ready(SDL_Renderer* renderer, std::string_view path, bool grey, float scale,
                         float scaleY) {
    if (!renderer) return false;
    const float q = Quantised(scale), qy = Quantised(scaleY > 0 ? scaleY : scale);
    if (HaveTexture(renderer, path, grey, q, qy) || HaveSurface(path, grey, q, qy)) return true;
    for (const auto& job : S().jobs)
        if (job->path == path && job->grey == grey && job->scale == q && job->scaleY == qy) return job->done;
    return false;
}

// Blocks until every worker is done. A job whose renderer was released meanwhile still has its
// pixels filed, but no texture is made.
void TextureCache::FinishPending() {
    auto& jobs = S().jobs;
    // Taken out first: making a texture below may not walk the list being emptied.
    std::vector<std::unique_ptr<Job>> finishing;
    finishing.swap(jobs);
    for (auto& job : finishing) {
        Finish(*job);
        File(*job);
        if (job->renderer) Get(job->renderer, job->path, job->grey, job->scale, job->scaleY, job->keepPixels);
    }
}

// Returns nothing while a worker is busy, so the caller has to ask again at a later draw; without
// threads it loads at once.
const TextureCache::Entry* TextureCache::GetSoon(SDL_Renderer* renderer, std::string_view path, bool grey,
                                                 float scale, float scaleY, bool keepPixels) {
    if (!Threads::enabled()) return Get(renderer, path, grey, scale, scaleY, keepPixels);
    if (!renderer) return nullptr;
    const float q = Quantised(scale), qy = Quantised(scaleY > 0 ? scaleY : scale);
    if (HaveTexture(renderer, path, grey, q, qy) || HaveSurface(path, grey, q, qy))
        return Get(renderer, path, grey, q, qy, keepPixels);
    auto& jobs = S().jobs;
    for (auto it = jobs.begin(); it != jobs.end(); ++it) {
        Job& job = **it;
        // Jobs match by image and scale, not by renderer, so two renderers asking for the same
        // image share one worker.
        if (job.path != path || job.grey != grey || job.scale != q || job.scaleY != qy) continue;
        if (!job.done) return nullptr;
        Finish(job);
        File(job);
        jobs.erase(it);
        return Get(renderer, path, grey, q, qy, keepPixels);
    }
    auto job = std::make_unique<Job>();
    job->path = std::string(path);
    job->renderer = renderer;
    job->grey = grey;
    job->keepPixels = keepPixels;
    job->scale = q;
    job->scaleY = qy;
    // The worker keeps this raw pointer: moving the unique_ptr into the list leaves the Job where
    // it is. The Job may be destroyed only after the join.
    Job* j = job.get();
    j->worker = std::thread([j] {
        j->result = LoadSurface(j->path, j->scale, j->scaleY, j->report);
        if (j->grey && j->result.surface) {
            SDL_Surface* plain = j->result.surface;
            j->result.surface = MakeGrey(plain);
            SDL_FreeSurface(plain);
        }
        j->done = true;
    });
    jobs.push_back(std::move(job));
    return nullptr;
}

// The surface stays the cache's. Don't free it or hold on to it: a fifth scale, a Get without
// keepPixels or Clear frees it.
SDL_Surface* TextureCache::Surface(std::string_view path, bool grey, float scale, float scaleY) {
    return SurfaceAt(path, grey, Quantised(scale), Quantised(scaleY > 0 ? scaleY : scale)).surface;
}

// The result points into the cached list, so use it before the next Get for the same image, which
// may move it or destroy its texture.
const TextureCache::Entry* TextureCache::Get(SDL_Renderer* renderer, std::string_view path, bool grey,
                                             float scale, float scaleY, bool keepPixels) {
    if (!renderer) return nullptr;
    const float q = Quantised(scale), qy = Quantised(scaleY > 0 ? scaleY : scale);
    auto& map = S().textures[renderer][grey ? 1 : 0];
    auto it = map.find(path);
    if (it == map.end()) it = map.emplace(std::string(path), std::vector<Entry>{}).first;
    // An entry that failed before gives nothing straight away, without another try.
    if (Entry* e = Find(it->second, q, qy)) return e->texture ? e : nullptr;
    Entry e;
    e.scale = q;
    e.scaleY = qy;
    // px refers to cached pixels that Forget may drop below, so what is needed from them is copied
    // into e first.
    const Pixels& px = SurfaceAt(path, grey, q, qy);
    e.nativeW = px.nativeW;
    e.nativeH = px.nativeH;
    if (SDL_Surface* s = px.surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer, s);
        if (e.texture) {
            e.width = s->w;
            e.height = s->h;
            e.opaque = true;
            // The top byte of an ARGB8888 pixel is its alpha: 0xff336699 is opaque, 0x80336699 is
            // not. The first pixel below 0xff ends the scan.
            for (int y = 0; y < s->h && e.opaque; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    if ((row[x] >> 24) != 0xff) {
                        e.opaque = false;
                        break;
                    }
            }
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        } else {
            Log::Error("Couldn't make a texture of " + std::string(path) + ": " + SDL_GetError());
        }
    }
    // A caller that copies the pixels itself needs them next: dropping them would have the image
    // decoded again, on this thread, at its next draw.
    if (!keepPixels) Forget(path, q, qy);
    auto& list = it->second;
    if (list.size() >= kScalesPerImage) {
        if (list.front().texture) SDL_DestroyTexture(list.front().texture);
        list.erase(list.begin());
    }
    list.push_back(e);
    return list.back().texture ? &list.back() : nullptr;
}

int TextureCache::decodes() {
    return sDecodes;
}

// Counts cached pixels only, not textures or results still held by jobs. The pitch includes any
// padding at the end of a row.
size_t TextureCache::pixelBytes() {
    size_t bytes = 0;
    for (const auto& surfaces : S().surfaces)
        for (const auto& [path, list] : surfaces)
            for (const Pixels& p : list)
                if (p.surface) bytes += static_cast<size_t>(p.surface->pitch) * p.surface->h;
    return bytes;
}

// Call this before the renderer is destroyed, as SDL destroys a renderer's textures with it.
// Cached pixels stay, since they belong to no renderer.
void TextureCache::ReleaseRenderer(SDL_Renderer* renderer) {
    SpriteDrawCache::ReleaseRenderer(renderer);
    AtlasPages::ReleaseRenderer(renderer);
    // The workers run on; clearing the pointer keeps FinishPending from using a renderer that is
    // gone.
    for (auto& job : S().jobs)
        if (job->renderer == renderer) job->renderer = nullptr;
    auto& all = S().textures;
    auto it = all.find(renderer);
    if (it == all.end()) return;
    for (auto& map : it->second)
        for (auto& [key, list] : map)
            for (auto& e : list)
                if (e.texture) SDL_DestroyTexture(e.texture);
    all.erase(it);
}

void TextureCache::Clear() {
    PixelTarget::FinishAll();
    auto& s = S();
    // Results are freed without being filed, as the caches they would go into are emptied below.
    for (auto& job : s.jobs) {
        Finish(*job);
        if (job->result.surface) SDL_FreeSurface(job->result.surface);
    }
    s.jobs.clear();
    SpriteDrawCache::Clear();
    AtlasPages::Clear();
    // ReleaseRenderer erases the renderer's entry, so begin() is a different one each time and the
    // loop ends.
    while (!s.textures.empty())
        ReleaseRenderer(s.textures.begin()->first);
    for (auto& map : s.surfaces) {
        for (auto& [key, list] : map)
            for (auto& p : list)
                if (p.surface) SDL_FreeSurface(p.surface);
        map.clear();
    }
    s.reported.clear();
}

} // namespace tavrine
