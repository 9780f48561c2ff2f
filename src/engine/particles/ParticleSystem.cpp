/*
 * Emits, moves and draws particles as a UI graphic whose settings are read from and written to
 * JSON. Live particles fill the first mCount slots of a pool, and spawning, ageing and drawing
 * rely on that packing. Update starts a pending play, then calls Simulate, which ages the living
 * first and, while mEmitting is set, advances the cycle clock and sends bursts and rate emission
 * through Emit to Spawn. Draw uses the sizes and colours left by the last step. Positions are
 * world ones under worldSpace and local to the object otherwise, so flipping it reinterprets
 * particles already alive.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

using Json = nlohmann::json;

namespace {

// Templates give a pool of at most this many particles per system.
constexpr int kMaxPool = 4096;

// Slots past the array's length keep what the caller put there, which is how ReadColor gets alpha
// 1 from three numbers. On failure some slots may already be written, so callers must drop the
// buffer.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // Two digits per channel after the "#": 7 characters give i = 0 to 2 and leave alpha at 1,
        // 9 characters fill alpha too. "#ff8000" becomes 255, 128, 0 and so about 1, 0.502, 0.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float c[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, c, 3, 4)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// A member with its own reader; the reader answers false for a value that does not fit.
template <class V>
MemberInfo Member(std::string name, V ParticleSystem::*field, bool (*read)(const Json&, V&),
                  Json (*write)(const V&)) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [field, write](const void* o) { return write(static_cast<const ParticleSystem*>(o)->*field); };
    m.set = [field, read](void* o, const Json& j) {
        // Reads into a fresh value, so a reader that fails halfway leaves the system's field as it
        // was.
        V v{};
        if (!read(j, v)) return false;
        static_cast<ParticleSystem*>(o)->*field = v;
        return true;
    };
    return m;
}

bool ReadRange(const Json& j, FloatRange& r) {
    // A single number means a fixed value: 5 becomes min = max = 5 and is written back as [5, 5].
    if (j.is_number()) {
        r.min = r.max = j.get<float>();
        return true;
    }
    float v[2];
    if (!ReadFloats(j, v, 2, 2)) return false;
    r = {v[0], v[1]};
    return true;
}
Json WriteRange(const FloatRange& r) {
    return Json::array({r.min, r.max});
}
Json WriteColor(const Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}
bool ReadVector2(const Json& j, Vector2& v) {
    float f[2];
    if (!ReadFloats(j, f, 2, 2)) return false;
    v = {f[0], f[1]};
    return true;
}
Json WriteVector2(const Vector2& v) {
    return Json::array({v.x, v.y});
}

// Bursts as [{"time": 0, "count": 20}, ...].
bool ReadBursts(const Json& j, std::vector<ParticleBurst>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (const auto& b : j) {
        // The count is required and must be an integer, so 20.0 is refused; one bad entry rejects
        // the whole list. Negative counts and times are raised to 0.
        if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer()) return false;
        ParticleBurst burst;
        burst.count = std::max(0, b["count"].get<int>());
        if (b.contains("time")) {
            if (!b["time"].is_number()) return false;
            burst.time = std::max(0.0f, b["time"].get<float>());
        }
        out.push_back(burst);
    }
    return true;
}
Json WriteBursts(const std::vector<ParticleBurst>& bursts) {
    Json j = Json::array();
    for (const auto& b : bursts)
        j.push_back({{"time", b.time}, {"count", b.count}});
    return j;
}

Color Blend(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

} // namespace

float FloatRange::Pick() const {
    // Equal ends return without drawing a random number, so a fixed setting does not advance the
    // random sequence. Ends given in reverse order are swapped.
    return min == max ? min : GameRandom::Range(std::min(min, max), std::max(min, max));
}

const TypeInfo& ParticleSystem::StaticType() {
    // The lambda initialises the static, so the members are added once, before a caller gets the
    // type. Types with their own JSON form go through Member instead of Field.
    static TypeInfo& t = []() -> TypeInfo& {
        using P = ParticleSystem;
        TypeInfo& info = RegisterClass<P, Component>("Tavrine.ParticleSystem", &Graphic::StaticType());
        info.Field("duration", &P::duration)
            .Field("looping", &P::looping)
            .Field("playOnAwake", &P::playOnAwake)
            .Field("maxParticles", &P::maxParticles)
            .Field("emissionRate", &P::emissionRate)
            .Field("direction", &P::direction)
            .Field("spread", &P::spread)
            .Field("radius", &P::radius)
            .Field("sizeOverLifeStart", &P::sizeOverLifeStart)
            .Field("sizeOverLifeEnd", &P::sizeOverLifeEnd)
            .Field("sprite", &P::sprite)
            .Field("worldSpace", &P::worldSpace)
            .Field("unscaledTime", &P::unscaledTime);
        info.AddMember(Member<std::vector<ParticleBurst>>("bursts", &P::bursts, ReadBursts, WriteBursts));
        for (auto [name, field] :
             {std::pair{"startLifetime", &P::startLifetime}, std::pair{"startSpeed", &P::startSpeed},
              std::pair{"startSize", &P::startSize}, std::pair{"startRotation", &P::startRotation},
              std::pair{"angularVelocity", &P::angularVelocity}})
            info.AddMember(Member<FloatRange>(name, field, ReadRange, WriteRange));
        for (auto [name, field] :
             {std::pair{"startColorA", &P::startColorA}, std::pair{"startColorB", &P::startColorB},
              std::pair{"colorOverLifeStart", &P::colorOverLifeStart},
              std::pair{"colorOverLifeEnd", &P::colorOverLifeEnd}})
            info.AddMember(Member<Color>(name, field, ReadColor, WriteColor));
        info.AddMember(Member<Vector2>("gravity", &P::gravity, ReadVector2, WriteVector2));
        return info;
    }();
    return t;
}

ParticleSystem::ParticleSystem() {
    raycastTarget = false;
}

void ParticleSystem::Awake() {
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    // Play waits for the first Update after enabling, so settings changed in between still count,
    // including playOnAwake, which Update checks again.
    mPlayPending = playOnAwake;
}

void ParticleSystem::OnDisable() {
    mPlayPending = false;
    mEmitting = false;
    mCount = 0;
}

void ParticleSystem::Update() {
    if (mPlayPending) {
        mPlayPending = false;
        if (playOnAwake) Play(false);
    }
    Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::EnsurePool() {
    // The clamped value is written back, so the warning comes once per bad setting: 5000 becomes
    // 4096 and the next call finds nothing to correct.
    int size = std::clamp(maxParticles, 0, kMaxPool);
    if (size != maxParticles) {
        Log::Warning("Particle system " + name() + ": maxParticles " + std::to_string(maxParticles) +
                     " kept to " + std::to_string(size));
        maxParticles = size;
    }
    if (static_cast<int>(mParticles.size()) != size) {
        mParticles.resize(static_cast<size_t>(size));
        mCount = std::min(mCount, size);
    }
    // Simulate indexes mBurstFired by burst, so the two lists must have the same length before it
    // loops.
    if (mBurstFired.size() != bursts.size()) mBurstFired.assign(bursts.size(), 0);
}

void ParticleSystem::ForEachSystem(bool withChildren, void (*apply)(ParticleSystem&, bool), bool arg) {
    if (!withChildren || !gameObject()) {
        apply(*this, arg);
        return;
    }
    mScratch.clear();
    gameObject()->GetComponentsInChildren<ParticleSystem>(mScratch, false);
    // The search may leave this system out; it is then applied separately, so the call reaches it
    // either way and never twice on that account.
    if (std::find(mScratch.begin(), mScratch.end(), this) == mScratch.end()) apply(*this, arg);
    for (size_t i = 0; i < mScratch.size(); ++i)
        apply(*mScratch[i], arg);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(
        withChildren,
        [](ParticleSystem& p, bool) {
            // A system already emitting keeps its clock and fired bursts. After a Stop, play
            // restarts from time 0 but particles still alive stay.
            if (p.mEmitting) return;
            p.EnsurePool();
            p.mEmitting = true;
            p.mTime = 0;
            p.mEmitCarry = 0;
            std::fill(p.mBurstFired.begin(), p.mBurstFired.end(), 0);
            // Bursts at time 0 go off at once, so a burst shows in the frame it was asked for.
            p.Simulate(0);
        },
        false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(
        withChildren,
        [](ParticleSystem& p, bool clearToo) {
            // Without clear, living particles age out normally, because Simulate moves them before
            // it looks at mEmitting.
            p.mEmitting = false;
            if (clearToo) p.mCount = 0;
        },
        clear);
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(
        withChildren, [](ParticleSystem& p, bool) { p.mCount = 0; }, false);
}

void ParticleSystem::Emit(int count) {
    // Works on a stopped system too. What does not fit is dropped: with 90 of 100 slots live,
    // Emit(20) adds 10.
    EnsurePool();
    for (int i = 0; i < count && mCount < static_cast<int>(mParticles.size()); ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    if (mCount >= static_cast<int>(mParticles.size())) return;
    Particle& p = mParticles[static_cast<size_t>(mCount++)];
    // Degrees, with 0 along +x and the spread centred on the direction: direction 90 and spread 60
    // give angles from 60 to 120.
    const float angle = (direction + GameRandom::Range(-spread / 2, spread / 2)) * math::Deg2Rad;
    const Vector2 heading{std::cos(angle), std::sin(angle)};
    Vector2 offset{};
    if (radius > 0) {
        const float a = GameRandom::Range(0.0f, 360.0f) * math::Deg2Rad;
        // The square root spreads particles evenly over the disc instead of crowding the centre: a
        // draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float r = radius * std::sqrt(GameRandom::Value());
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    // A world position is fixed at birth, so the particle stays behind when the object moves; a
    // local one follows the object.
    p.position = worldSpace && gameObject() ? rectTransform().position() + offset : offset;
    p.velocity = heading * startSpeed.Pick();
    p.startSize = std::max(0.0f, startSize.Pick());
    p.rotation = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.startColor = Blend(startColorA, startColorB, GameRandom::Value());
    p.age = 0;
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(0.001f, startLifetime.Pick());
    // Simulate emits after its ageing loop, so a new particle can be drawn before it is first aged
    // and needs its starting look here.
    p.size = p.startSize * sizeOverLifeStart;
    p.color = p.startColor * colorOverLifeStart;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what lives; the dead swap with the last live one (order is not kept).
    for (int i = 0; i < mCount;) {
        Particle& p = mParticles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put so the particle moved in is aged this frame too. With 5 live and
            // slot 1 dead, slot 4 is copied to slot 1 and mCount becomes 4.
            p = mParticles[static_cast<size_t>(--mCount)];
            continue;
        }
        // Velocity changes before position, so gravity already counts in this step: from rest,
        // gravity -100 and dt 0.1 give velocity -10 and a move of -1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float f = p.age / p.lifetime;
        p.size = p.startSize * math::Lerp(sizeOverLifeStart, sizeOverLifeEnd, f);
        p.color = p.startColor * Blend(colorOverLifeStart, colorOverLifeEnd, f);
        ++i;
    }
    if (!mEmitting) return;
    // Must come after the ageing loop, which holds references into the pool that a resize could
    // invalidate.
    EnsurePool();
    // The floor makes the loop below subtract something on each pass even when duration is 0.
    const float cycle = std::max(0.001f, duration);
    const float before = mTime;
    mTime += dt;
    // A cycle that ends this frame only emits at its rate up to its end.
    const float emitTime = looping ? dt : std::max(0.0f, std::min(mTime, cycle) - before);
    // One pass per cycle touched, so a long frame skips no bursts. With a looping cycle of 1 and
    // the clock going from 0.9 to 2.5, a burst at 0.2 fires in the second and third passes, and
    // the clock ends at 0.5. A burst timed after the cycle's end does not fire.
    for (;;) {
        const float until = std::min(mTime, cycle);
        for (size_t b = 0; b < bursts.size(); ++b)
            if (!mBurstFired[b] && bursts[b].time <= until) {
                mBurstFired[b] = 1;
                Emit(bursts[b].count);
            }
        if (mTime < cycle) break;
        // The last slice of rate emission below still goes out, as emitTime was taken before
        // mEmitting is cleared.
        if (!looping) {
            mEmitting = false;
            mTime = cycle;
            break;
        }
        mTime -= cycle;
        std::fill(mBurstFired.begin(), mBurstFired.end(), 0);
    }
    // The fraction carries over so low rates hold at any frame rate: 25 per second with dt 0.1
    // gives 2.5, so 2 now with 0.5 kept, then 3 next frame. Particles refused by a full pool are
    // not carried.
    mEmitCarry += std::max(0.0f, emissionRate) * emitTime;
    const int n = static_cast<int>(mEmitCarry);
    mEmitCarry -= static_cast<float>(n);
    Emit(n);
}

Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
    if (worldSpace || !gameObject()) return p.position;
    return rectTransform().localToWorld().Apply(p.position);
}

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (mCount == 0) return;
    // The sprite is looked up only when its name changes, not on each draw.
    if (mSpriteName != sprite) {
        mSpriteName = sprite;
        mSprite = sprite.empty() ? nullptr : Image::ResolveSprite(sprite);
    }
    SDL_Texture* tex = nullptr;
    SDL_FRect src{0, 0, 0, 0};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (mSprite) {
        AtlasPages::Source e;
        // Returning on an empty texture size also protects the divisions below.
        if (!AtlasPages::Get(ctx.renderer, *mSprite, grey(), e) || e.textureW <= 0 || e.textureH <= 0) return;
        tex = e.texture;
        const SDL_Rect& r = e.rect;
        src = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
               static_cast<float>(r.h)};
        // Meshes take texture coordinates as fractions while Quad takes src in pixels: x 256 and
        // width 128 on a 1024 wide page give u from 0.25 to 0.375.
        u0 = src.x / e.textureW;
        u1 = (src.x + src.w) / e.textureW;
        v0 = src.y / e.textureH;
        v1 = (src.y + src.h) / e.textureH;
    } else if (!sprite.empty()) {
        return; // a sprite that no atlas holds shows nothing
    }
    Color base = color * tint;
    base.a *= ctx.alpha;
    if (grey()) {
        // The weights add up to 1, so white keeps its brightness, while pure red falls to 0.299.
        float l = base.r * 0.299f + base.g * 0.587f + base.b * 0.114f;
        base = {l, l, l, base.a};
    }
    // Drawing happens in the object's local space, so world positions are mapped back through the
    // inverse. Only the centre is mapped; the size is used as it is.
    const Affine2D fromWorld = worldSpace ? rectTransform().localToWorld().Inverse() : Affine2D{};
    // Upright particles go out as quads; turned ones as a two-triangle mesh each (a mesh call
    // has one colour). The scratch buffers keep their room, so drawing allocates nothing.
    for (const Particle& p : particles()) {
        const Color c = p.color * base;
        if (c.a <= 0 || p.size <= 0) continue;
        const Vector2 centre = worldSpace ? fromWorld.Apply(p.position) : p.position;
        const float h = p.size / 2;
        // Whole turns count as upright, so 720 takes the cheaper quad path while 90 needs a mesh.
        const float turn = std::fmod(p.rotation, 360.0f);
        if (std::abs(turn) < 0.01f) {
            const Rect dst{centre.x - h, centre.y - h, p.size, p.size};
            if (!ctx.Visible(dst)) continue;
            if (tex)
                ctx.Quad(tex, dst, src, DrawContext::ToSDL(c));
            else
                ctx.Solid(dst, DrawContext::ToSDL(c));
            continue;
        }
        const float a = p.rotation * math::Deg2Rad;
        // Half-size axes turned by the rotation. For size 10 at 90 degrees, x is (0, 5) and y is
        // (-5, 0), so the first corner lies at (-5, -5) from the centre, a counter-clockwise turn
        // with y up.
        const Vector2 x{std::cos(a) * h, std::sin(a) * h}, y{-std::sin(a) * h, std::cos(a) * h};
        mVertices = {{centre - x + y, {u0, v0}},
                     {centre + x + y, {u1, v0}},
                     {centre + x - y, {u1, v1}},
                     {centre - x - y, {u0, v1}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2; the order must match the
        // corners above.
        mIndices = {0, 1, 2, 0, 2, 3};
        ctx.Mesh(tex, mVertices, mIndices, DrawContext::ToSDL(c));
    }
}

} // namespace tavrine
