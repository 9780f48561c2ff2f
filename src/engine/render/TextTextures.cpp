/*
 * Keeps one rasterised text per key and counts its users, so labels with equal keys share it.
 * Acquire or Add takes a use and Release gives it back; the last release moves the entry to the
 * end of an idle list, where Acquire can revive it or Trim destroys it, oldest first. An entry may
 * hold pixels, a texture or both: Texture makes a texture from pixels, and DrawnFromPixels drops
 * it once it has gone undrawn long enough by the counter NextFrame advances.
 */
#include "engine/render/TextTextures.h"

#include <functional>
#include <list>
#include <unordered_map>

namespace tavrine {

namespace {
struct KeyHash {
    // Line spacing is left out of the hash: keys that differ only there share a bucket and are
    // told apart by Key's operator==.
    size_t operator()(const TextTextures::Key& k) const {
        size_t h = std::hash<std::string>()(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>()(k.font));
        mix(std::hash<const void*>()(k.renderer));
        mix(static_cast<size_t>(k.pixelSize) | static_cast<size_t>(k.outline) << 16 |
            static_cast<size_t>(k.alignment) << 24 | static_cast<size_t>(k.wrap) << 32);
        mix(static_cast<size_t>(k.fill) << 32 | k.line);
        return h;
    }
};

struct Slot : TextTextures::Entry {
    // Zero while the slot is in the idle list; only then is the iterator `idle` valid.
    int users = 0;
    size_t bytes = 0;
    std::list<Slot*>::iterator idle; // where it waits when unused
    const TextTextures::Key* key = nullptr;
    uint64_t textureUsed = 0; // the frame a texture made from the pixels was last drawn
};

struct Store {
    std::unordered_map<TextTextures::Key, Slot, KeyHash> slots; // nodes stay put: entries are pointers
    std::list<Slot*> idle;                                      // unused, oldest first
    size_t idleBytes = 0;
    uint64_t frame = 0;
};
// Never destroyed: labels still in a scene at exit release into it.
Store& S() {
    static auto* sStore = new Store();
    return *sStore;
}

// The slot must be out of the idle list, and its bytes out of idleBytes, before this. Its key lies
// in the node erased here, so neither slot nor key may be used afterwards.
void Destroy(Store& s, Slot* slot) {
    if (slot->texture) SDL_DestroyTexture(slot->texture);
    if (slot->pixels) {
        PixelTarget::FinishAll(); // a copy of them may still be waiting to be written
        SDL_FreeSurface(slot->pixels);
    }
    s.slots.erase(s.slots.find(*slot->key));
}

// An entry larger than the limit on its own goes as soon as it is released, after all older idle
// ones: 1200 x 1000 pixels are 4,800,000 bytes against 4,194,304.
void Trim(Store& s) {
    while (s.idleBytes > TextTextures::kIdleBytes && !s.idle.empty()) {
        Slot* oldest = s.idle.front();
        s.idle.pop_front();
        s.idleBytes -= oldest->bytes;
        Destroy(s, oldest);
    }
}
} // namespace

const TextTextures::Entry* TextTextures::Acquire(const Key& key) {
    Store& s = S();
    auto it = s.slots.find(key);
    if (it == s.slots.end()) return nullptr;
    Slot& slot = it->second;
    if (slot.users++ == 0) {
        s.idle.erase(slot.idle);
        s.idleBytes -= slot.bytes;
    }
    return &slot;
}

const TextTextures::Entry* TextTextures::Add(const Key& key, SDL_Texture* texture, SDL_Surface* pixels,
                                             int width, int height) {
    Store& s = S();
    auto [it, added] = s.slots.try_emplace(key);
    Slot& slot = it->second;
    if (!added) { // made twice: keep the one already shared
        if (texture) SDL_DestroyTexture(texture);
        if (pixels) SDL_FreeSurface(pixels);
        return Acquire(key);
    }
    slot.texture = texture;
    slot.pixels = pixels;
    if (pixels) slot.spans = PixelTarget::Spans::Of(pixels, {0, 0, pixels->w, pixels->h});
    slot.width = width;
    slot.height = height;
    slot.users = 1;
    slot.bytes = static_cast<size_t>(width) * height * 4;
    // Points at the map's own copy of the key, since the caller's may not outlive this call.
    slot.key = &it->first;
    return &slot;
}

SDL_Texture* TextTextures::Texture(const Entry* entry) {
    if (!entry) return nullptr;
    Slot* slot = const_cast<Slot*>(static_cast<const Slot*>(entry));
    // Stamped even when the texture already exists, so a text that is still being stretched keeps
    // it.
    slot->textureUsed = S().frame;
    if (slot->texture || !slot->pixels) return slot->texture;
    slot->texture = SDL_CreateTextureFromSurface(slot->key->renderer, slot->pixels);
    if (!slot->texture) return nullptr;
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot->texture, SDL_ScaleModeLinear);
    // The slot now holds both copies: a 100 x 20 text goes from 8,000 to 16,000 bytes. idleBytes
    // is not adjusted, so call this only for an entry in use.
    slot->bytes += static_cast<size_t>(slot->width) * slot->height * 4;
    return slot->texture;
}

void TextTextures::DrawnFromPixels(const Entry* entry) {
    Slot* slot = const_cast<Slot*>(static_cast<const Slot*>(entry));
    // A texture last used at frame 100 goes at the first draw from pixels at frame 160 or later.
    // One added without pixels stays, as nothing here could remake it.
    if (!slot || !slot->texture || !slot->pixels || slot->textureUsed + kTextureFrames > S().frame) return;
    SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
    slot->bytes -= static_cast<size_t>(slot->width) * slot->height * 4;
}

void TextTextures::NextFrame() {
    ++S().frame;
}

void TextTextures::Release(const Entry* entry) {
    if (!entry) return;
    Store& s = S();
    Slot* slot = const_cast<Slot*>(static_cast<const Slot*>(entry));
    // Each Acquire or Add needs exactly one Release. The pointer may be dead afterwards, because
    // Trim can destroy the slot at once.
    if (--slot->users > 0) return;
    slot->idle = s.idle.insert(s.idle.end(), slot);
    s.idleBytes += slot->bytes;
    Trim(s);
}

void TextTextures::ReleaseRenderer(SDL_Renderer* renderer) {
    Store& s = S();
    for (auto it = s.idle.begin(); it != s.idle.end();) {
        Slot* slot = *it;
        if (slot->key->renderer != renderer) {
            ++it;
            continue;
        }
        it = s.idle.erase(it);
        s.idleBytes -= slot->bytes;
        Destroy(s, slot);
    }
}

size_t TextTextures::idleBytes() {
    return S().idleBytes;
}

} // namespace tavrine
