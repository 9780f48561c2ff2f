// Emission, lifetime, motion and the pool of the sprite particle system.
#include "engine/particles/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Time.h"
#include "engine/particles/EffectTypes.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "support/FrameDriver.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

namespace tavrine {
namespace {

// Each test starts and ends with a reset world, and the fixed seed makes random lifetimes, speeds
// and angles repeat from run to run.
class particles_System : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        GameRandom::Seed(3);
    }
    void TearDown() override { test::ResetWorld(); }

    // Switches off automatic start and steady emission, so a test sees just the particles it asks
    // for through bursts, Emit or a rate of its own.
    ParticleSystem* Make(const char* name = "Effect", GameObject* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->emissionRate = 0;
        return ps;
    }
};

TEST_F(particles_System, BurstShowsAtOnceAndEveryParticleDiesAtTheEndOfItsLife) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->bursts = {{0, 12}, {0.2f, 5}};
    ps->startLifetime = {0.3f, 0.6f};
    ps->Play();
    // Play itself fires the burst at time 0; no frame has run yet.
    EXPECT_EQ(ps->particleCount(), 12);
    test::RunFrames(10, 0.025); // 0.25 s: the second burst went off, nobody is old enough to die
    EXPECT_EQ(ps->particleCount(), 17);
    test::RunFrames(10, 0.025); // 0.5 s: the cycle is over
    // Emitting ends with the 0.5 s cycle, but playing lasts until the last particle has died.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.3f);
        EXPECT_LE(p.lifetime, 0.6f);
        EXPECT_LT(p.age, p.lifetime);
    }
    // The second burst left at 0.2 s and lives at most 0.6 s, so the last particle is gone by
    // about 0.8 s.
    test::RunFrames(20, 0.025); // 1 s: even the last burst's longest lives are over
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(particles_System, RateEmitsItsShareOfEachCycleAndLoopsRepeatBursts) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 40;
    ps->duration = 0.5f;
    ps->bursts = {{0.1f, 3}};
    // With 10 s lives nothing dies during the test, so the live count equals the number emitted.
    // The pool limit below is raised well past 46 so that it cannot cut the count.
    ps->startLifetime = {10, 10};
    ps->maxParticles = 1000;
    ps->Play();
    test::RunFrames(100, 0.01); // 1 s: 40 from the rate, 3 from each of two cycles
    // The margin of 1 allows for a particle falling just before or after the last frame, as the
    // times are sums of rounded steps.
    EXPECT_NEAR(ps->particleCount(), 46, 1);

    ParticleSystem* once = Make("Once");
    once->emissionRate = 40;
    once->duration = 0.5f;
    once->looping = false;
    once->startLifetime = {10, 10};
    once->Play();
    test::RunFrames(100, 0.01);
    // Half a second at 40 a second gives 20; the second half of the run adds nothing because the
    // system does not loop.
    EXPECT_NEAR(once->particleCount(), 20, 1);
}

TEST_F(particles_System, FullPoolDropsNewParticles) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 8;
    ps->bursts = {{0, 50}};
    ps->startLifetime = {5, 5};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 8);
    // A direct Emit obeys the same limit as a burst. No frame has run, so no slot could have come
    // free.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(particles_System, GravitySizeAndColourOverLife) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {0, 0};
    ps->startSize = {40, 40};
    ps->startLifetime = {2, 2};
    ps->gravity = {0, -100};
    ps->sizeOverLifeEnd = 0;
    ps->startColorA = ps->startColorB = {1, 0.5f, 0, 1};
    ps->colorOverLifeEnd = {1, 1, 1, 0};
    ps->Emit(1);
    test::RunFrames(100, 0.01);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // Each step changes the velocity first and then moves by the new velocity: the sum of k x 0.01
    // for k from 1 to 100 is 50.5, where the exact curve would give 50. Swapping the two steps
    // would give 49.5 and fail here.
    EXPECT_NEAR(p.position.y, -50.5f, 0.1f);
    EXPECT_NEAR(p.position.x, 0, 1e-4);
    // The particle is 1 s into a 2 s life, so the size is halfway from 40 to 0.
    EXPECT_NEAR(p.size, 20, 0.1f);
    // The over-life colour multiplies the start colour. Green stays at 0.5 x 1; blending towards
    // the end colour would have given 0.75. Alpha fades from 1 to 0 and stands at 0.5.
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
}

TEST_F(particles_System, DirectionAndWorldPosition) {
    GameObject* g = GameObject::Create("Emitter");
    g->rectTransform().anchoredPosition = {300, 200};
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    // Angles are in degrees from the x axis, so 90 is straight up.
    ps->direction = 90;
    ps->spread = 20;
    ps->startSpeed = {100, 200};
    ps->Emit(30);
    test::RunFrame(0.1);
    for (const Particle& p : ps->particles()) {
        EXPECT_GT(p.velocity.y, 0.9f * p.velocity.magnitude()); // within 10 degrees of straight up
        const Vector2 w = ps->WorldPosition(p);
        // A particle's own position is relative to its emitter, and WorldPosition adds the
        // emitter's place at (300, 200).
        EXPECT_NEAR(w.x, 300 + p.position.x, 1e-3);
        EXPECT_NEAR(w.y, 200 + p.position.y, 1e-3);
    }
}

TEST_F(particles_System, PlayStopAndClearReachTheChildren) {
    ParticleSystem* root = Make("Root");
    ParticleSystem* child = Make("Child", root->gameObject());
    for (ParticleSystem* ps : {root, child}) {
        ps->bursts = {{0, 4}};
        ps->startLifetime = {5, 5};
        ps->looping = false;
    }
    // Play takes the children along by default; passing false, as further down, starts the root
    // alone.
    root->Play();
    EXPECT_EQ(child->particleCount(), 4);
    root->Play(); // already emitting: no second burst
    EXPECT_EQ(root->particleCount(), 4);
    // The first argument includes the child, the second removes live particles. Without the
    // second, the bursts would still be there, since they live 5 s. Stopping also lets the next
    // Play fire the root's burst again.
    root->Stop(true, true);
    EXPECT_EQ(root->particleCount() + child->particleCount(), 0);
    root->Play(false);
    EXPECT_EQ(root->particleCount(), 4);
    EXPECT_EQ(child->particleCount(), 0);
    root->Clear();
    EXPECT_EQ(root->particleCount(), 0);
}

TEST_F(particles_System, FollowsScaledTime) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0, 5}};
    ps->startLifetime = {0.5f, 0.5f};
    ps->looping = false;
    ps->Play();
    Time::SetTimeScale(0);
    // 6 s of frames at scale 0 must not age particles that live 0.5 s.
    test::RunFrames(60, 0.1);
    EXPECT_EQ(ps->particleCount(), 5);
    Time::SetTimeScale(1);
    // Six steps make 0.6 s, one step more than the lifetime, so rounding in the sums cannot leave
    // a particle alive.
    test::RunFrames(6, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(particles_System, TemplatesSetTheSettingsByName) {
    const TypeInfo& type = ParticleSystem::StaticType();
    ParticleSystem* ps = Make();
    // A setter takes the loose JSON value from a template and reports whether it fitted. A range
    // accepts a pair as min and max, or a plain number as for startSize below.
    EXPECT_TRUE(type.FindMember("startLifetime")->set(ps, nlohmann::json::array({0.5, 1.5})));
    EXPECT_EQ(ps->startLifetime.max, 1.5f);
    EXPECT_TRUE(type.FindMember("startSize")->set(ps, 30));
    EXPECT_EQ(ps->startSize.min, 30);
    EXPECT_TRUE(type.FindMember("startColorA")->set(ps, "#ff8000"));
    // The hex pair 80 is 128, out of 255.
    EXPECT_NEAR(ps->startColorA.g, 128 / 255.0f, 1e-4);
    EXPECT_TRUE(type.FindMember("bursts")->set(ps, nlohmann::json::parse(R"([{"time":0.1,"count":7}])")));
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 7);
    EXPECT_TRUE(type.FindMember("sprite")->set(ps, "spark"));
    EXPECT_EQ(ps->sprite, "spark");
    // Values of the wrong shape are refused and leave the setting alone.
    EXPECT_FALSE(type.FindMember("startSpeed")->set(ps, "fast"));
    EXPECT_FALSE(type.FindMember("startColorB")->set(ps, "#12"));
    // A burst without its count is refused as a whole, and the one set earlier stays in place.
    EXPECT_FALSE(type.FindMember("bursts")->set(ps, nlohmann::json::parse(R"([{"time":0.1}])")));
    EXPECT_EQ(ps->bursts.size(), 1u);
    // Nothing in this test set the speed before, so 100 is the system's default.
    EXPECT_EQ(ps->startSpeed.min, 100);
}

TEST_F(particles_System, AnEffectTemplatePlaysItsBurstOnItsFirstFrame) {
    // Must come before the template is instantiated, so that the component type names in its text
    // can be resolved.
    RegisterEffectTypes();
    auto prefab = Prefab::FromText(R"({
        "name": "ExplosionCrash",
        "children": [{"name": "sparks", "components": [{"type": "ParticleSystem", "fields": {
            "looping": false, "duration": 0.3, "emissionRate": 0, "maxParticles": 32,
            "bursts": [{"time": 0, "count": 24}], "startLifetime": [0.3, 0.5], "startSpeed": [200, 400],
            "startColorA": "#ffd040", "startColorB": [1, 0.5, 0.2], "colorOverLifeEnd": [1, 1, 1, 0],
            "sizeOverLifeEnd": 0.2, "gravity": [0, -300], "sprite": "spark"}}]},
          {"name": "boom", "components": [{"type": "AudioSource", "fields": {"volume": 0.8}}]}]
    })",
                                   "test");
    ASSERT_TRUE(prefab);
    GameObject* root = prefab->Instantiate(nullptr);
    ASSERT_TRUE(root);
    auto* ps = root->Find("sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    // Creating the object emits nothing; the automatic start happens on the first frame.
    EXPECT_EQ(ps->particleCount(), 0);
    test::RunFrame(0.02);
    EXPECT_EQ(ps->particleCount(), 24);
    EXPECT_EQ(ps->sprite, "spark");
    // Another 0.6 s outlasts both the 0.3 s cycle and the longest life of 0.5 s, so the effect has
    // ended by itself.
    test::RunFrames(30, 0.02);
    EXPECT_FALSE(ps->isPlaying());
    // A pooled effect shown again plays again; hiding it clears what was left.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    test::RunFrame(0.02);
    EXPECT_EQ(ps->particleCount(), 24);
    // The particles are cleared by the hiding itself, with no frame in between; otherwise a reused
    // effect would appear with leftovers.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(particles_System, SteadyEmissionAllocatesNothing) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 200;
    ps->bursts = {{0, 20}, {0.3f, 20}};
    ps->startLifetime = {0.2f, 0.8f};
    ps->maxParticles = 256;
    ps->Play();
    // The first frames are left out of the count, so that buffers can reach their working size
    // before allocations are measured.
    test::RunFrames(60);
    const uint64_t before = test::AllocationCount();
    test::RunFrames(240);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // Shows that emission was really going on while nothing was allocated; a stopped system would
    // pass the check above too.
    EXPECT_GT(ps->particleCount(), 50);
}

// The UI renderer draws particles like any graphic: a 1080 x 1920 software target where one UI
// unit is one pixel and world (0, 0) is the middle of the screen.
class particles_Drawing : public particles_System {
protected:
    static constexpr int kW = 1080, kH = 1920;
    void SetUp() override {
        particles_System::SetUp();
        // The pixel format is fixed because RedAt picks the colour channels out by bit position.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        // The software renderer draws straight into the surface's memory, so pixels can be read
        // from it without a window. It also means the surface must outlive the renderer, hence the
        // order in TearDown.
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        UISpace::SetReferenceResolution({1080, 1920});
        UISpace::SetScreenSize(kW, kH);
    }
    void TearDown() override {
        particles_System::TearDown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw() {
        // Clears to opaque black, so a square from an earlier Draw in the same test cannot be
        // mistaken for a new one.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        UIRenderer::DrawTo(renderer, kW, kH);
    }
    // Red at a world position (x right, y up from the middle)?
    bool RedAt(float x, float y) const {
        // Pixel rows run downwards, so y is subtracted: (10, 20) becomes pixel (550, 940).
        const int px = static_cast<int>(kW / 2 + x), py = static_cast<int>(kH / 2 - y);
        // The pitch is the length of a row in bytes; divided by 4 it is in pixels and covers any
        // padding at the row's end.
        const uint32_t p = static_cast<uint32_t*>(surface->pixels)[py * (surface->pitch / 4) + px];
        return ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 60 && (p & 0xff) < 60;
    }
    // One motionless red particle 40 wide, reaching 20 from its centre and living long enough for
    // the whole test. It is emitted here, before the caller can move the system.
    ParticleSystem* StillRedSquare(float rotation) {
        ParticleSystem* ps = Make();
        ps->startSpeed = {0, 0};
        ps->startSize = {40, 40};
        ps->startLifetime = {10, 10};
        ps->startRotation = {rotation, rotation};
        ps->startColorA = ps->startColorB = {1, 0, 0, 1};
        ps->Emit(1);
        return ps;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(particles_Drawing, ParticlesDrawAsSquaresTurnedByTheirRotation) {
    ParticleSystem* ps = StillRedSquare(0);
    Draw();
    EXPECT_TRUE(RedAt(0, 0));
    EXPECT_TRUE(RedAt(15, 15));
    EXPECT_FALSE(RedAt(25, 0));
    // Turned 45 degrees the square's corner reaches past its half width.
    ps->Clear();
    ps->startRotation = {45, 45};
    ps->Emit(1);
    Draw();
    // The corner now lies 20 x 1.414, about 28.3, from the centre, so 25 is inside. (18, 18) was
    // inside the upright square, but its coordinates add up to 36, which is past the turned edge.
    EXPECT_TRUE(RedAt(25, 0));
    EXPECT_FALSE(RedAt(18, 18));
    // The system's own colour tints every particle; clear hides them.
    ps->color = {1, 1, 1, 0};
    Draw();
    EXPECT_FALSE(RedAt(0, 0));
}

TEST_F(particles_Drawing, DrawingAllocatesNothing) {
    ParticleSystem* ps = Make();
    ps->startRotation = {0, 90}; // upright and turned ones
    ps->startSpeed = {0, 300};
    ps->startLifetime = {10, 10};
    ps->maxParticles = 200;
    ps->Emit(200);
    DrawContext ctx;
    ctx.renderer = renderer;
    // World to pixel: x is kept, y is flipped, and the origin moves to the middle of the screen at
    // (540, 960).
    ctx.toPixel = {1, 0, 0, -1, kW / 2.0f, kH / 2.0f};
    ctx.rect = {-50, -50, 100, 100};
    ctx.screenW = kW;
    ctx.screenH = kH;
    // One draw before counting, so that buffers filled on first use are not held against the
    // twenty that follow.
    ps->Draw(ctx);
    const uint64_t before = test::AllocationCount();
    for (int i = 0; i < 20; ++i)
        ps->Draw(ctx);
    EXPECT_EQ(test::AllocationCount() - before, 0u);
}

TEST_F(particles_Drawing, WorldSpaceParticlesStayWhereTheyWereBorn) {
    ParticleSystem* local = StillRedSquare(0);
    local->rectTransform().anchoredPosition = {-200, 0};
    ParticleSystem* world = Make("World");
    world->worldSpace = true;
    world->startSpeed = {0, 0};
    world->startSize = {40, 40};
    world->startLifetime = {10, 10};
    world->startColorA = world->startColorB = {1, 0, 0, 1};
    // Must be set before Emit: a world-space particle takes its place from where the system stands
    // at birth. The move to 300 afterwards must not carry it along.
    world->rectTransform().anchoredPosition = {200, 0};
    world->Emit(1);
    local->rectTransform().anchoredPosition = {-300, 0};
    world->rectTransform().anchoredPosition = {300, 0};
    Draw();
    // The squares reach 20 to each side and the moves are 100 long, so the old and new places
    // cannot overlap.
    EXPECT_TRUE(RedAt(-300, 0)); // follows its emitter
    EXPECT_FALSE(RedAt(-200, 0));
    EXPECT_TRUE(RedAt(200, 0)); // left behind
    EXPECT_FALSE(RedAt(300, 0));
}

} // namespace
} // namespace tavrine
