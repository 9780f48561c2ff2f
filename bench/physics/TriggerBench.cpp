// The trigger step of a crowded battle: 300 round viruses drifting and bouncing, 2,000 box bullets
// streaming upward, one aircraft (and a lighter battle for comparison). Only the step is timed; moving the
// objects happens between steps. The step runs where the frame runs it, inside the LateUpdate walk, so
// components that a handler deactivates leave the update list the way they do in play. As in play, a bullet
// that touches a virus is recycled (deactivated) at once and fired again from the bottom on the next frame;
// the pass-through case keeps every bullet flying through the viruses.
#include "support/AllocCounter.h"
#include "engine/core/ComponentLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/TriggerGrid.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace tavrine;

constexpr float kHalfW = 540, kHalfH = 960;

class Hits : public Component, public ITriggerListener {
public:
    static inline int64_t sEnters = 0;
    static inline bool sRecycleOnHit = true;
    void OnTriggerEnter2D(Collider2D* other) override {
        ++sEnters;
        if (sRecycleOnHit && gameObject()->CompareTag("Bullet") && other->gameObject()->CompareTag("Virus"))
            gameObject()->SetActive(false);
    }
};

struct Mover {
    RectTransform* rt;
    Vector2 velocity;
};

struct Battle {
    std::vector<Mover> viruses, bullets;

    Battle(int virusCount, int bulletCount) {
        GameRandom::Seed(7);
        // Layers as the battle screen has them, so transforms are as deep as in play.
        GameObject* field = GameObject::Create("Field");
        GameObject* virusLayer = GameObject::Create("Viruses", field);
        GameObject* bulletLayer = GameObject::Create("Bullets", field);
        for (int i = 0; i < virusCount; ++i) {
            GameObject* g = GameObject::Create("Virus", virusLayer);
            g->SetTag("Virus");
            float s = GameRandom::Range(0.2f, 0.5f); // sizes 1 to 3
            g->rectTransform().localScale = {s, s, 1};
            g->rectTransform().SetPosition(
                {GameRandom::Range(-kHalfW, kHalfW), GameRandom::Range(-kHalfH, kHalfH)});
            g->AddComponent<CircleCollider2D>()->radius = 125;
            g->AddComponent<Hits>();
            viruses.push_back(
                {&g->rectTransform(), {GameRandom::Range(-150.f, 150.f), GameRandom::Range(-150.f, -40.f)}});
        }
        // Twenty columns of a hundred bullets, a volley every 19 units.
        for (int i = 0; i < bulletCount; ++i) {
            GameObject* g = GameObject::Create("Bullet", bulletLayer);
            g->SetTag("Bullet");
            g->rectTransform().SetPosition(
                {-380.f + 40.f * static_cast<float>(i % 20), -kHalfH + 19.f * static_cast<float>(i / 20)});
            g->AddComponent<BoxCollider2D>()->size = {20, 60};
            g->AddComponent<Hits>();
            bullets.push_back({&g->rectTransform(), {0, 2400}});
        }
        GameObject* ship = GameObject::Create("Aircraft", field);
        ship->SetTag("Aircraft");
        ship->rectTransform().SetPosition({0, -700});
        ship->AddComponent<CircleCollider2D>()->radius = 60;
        ship->AddComponent<Hits>();
    }

    void Move(float dt) {
        for (Mover& m : viruses) {
            Vector2 p = m.rt->anchoredPosition + m.velocity * dt;
            if (p.x < -kHalfW || p.x > kHalfW) m.velocity.x = -m.velocity.x;
            if (p.y < -kHalfH) p.y += 2 * kHalfH;
            m.rt->anchoredPosition = p;
        }
        for (Mover& m : bullets) {
            Vector2 p = m.rt->anchoredPosition + m.velocity * dt;
            if (p.y > kHalfH) p.y -= 2 * kHalfH;
            GameObject* g = m.rt->gameObject();
            if (!g->activeSelf()) { // recycled on a hit: fired again, keeping its place in the stream
                p.y -= 2 * kHalfH;
                g->SetActive(true);
            }
            m.rt->anchoredPosition = p;
        }
    }
};

void TriggerStep(benchmark::State& state) {
    SceneManager::UnloadAll();
    TriggerGrid::ClearIgnoredTagPairs();
    if (state.range(0)) TriggerGrid::IgnoreTagPair("Bullet", "Bullet");
    Hits::sRecycleOnHit = state.range(1) != 0;
    Battle battle(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    constexpr float dt = 1.0f / 60;
    ComponentLoop::RunStart();
    for (int i = 0; i < 240; ++i) { // grow every member to its peak
        battle.Move(dt);
        ComponentLoop::RunLateUpdate();
    }
    uint64_t allocations = 0;
    int64_t frames = 0, enters = Hits::sEnters, candidates = 0;
    for (auto _ : state) {
        battle.Move(dt);
        uint64_t before = test::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        ComponentLoop::RunLateUpdate();
        auto end = std::chrono::steady_clock::now();
        allocations += test::AllocationCount() - before;
        candidates += TriggerGrid::stats().candidates;
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const auto& stats = TriggerGrid::stats();
    state.counters["colliders"] = stats.colliders;
    state.counters["cells"] = stats.cells;
    state.counters["candidates/frame"] = static_cast<double>(candidates) / static_cast<double>(frames);
    state.counters["overlaps"] = stats.overlaps;
    state.counters["enters/frame"] =
        static_cast<double>(Hits::sEnters - enters) / static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    SceneManager::UnloadAll();
}
// bulletFilter: bullet-bullet pairs filtered out (what the battle sets up) or tested too;
// recycleOnHit: bullets leave on their first virus (play) or fly through every virus (worst case);
// then the numbers of viruses and bullets (bullets fill twenty columns from the bottom up).
BENCHMARK(TriggerStep)
    ->ArgNames({"bulletFilter", "recycleOnHit", "viruses", "bullets"})
    ->Args({1, 1, 300, 2000})
    ->Args({0, 1, 300, 2000})
    ->Args({1, 0, 300, 2000})
    ->Args({1, 1, 60, 400})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
