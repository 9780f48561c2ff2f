// The cost of a frame of tweens and of particles at the sizes a busy battle screen reaches.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tavrine {
namespace {

// The objects and tweens are set up once, outside the timed loop, so an iteration costs one clock
// step and one tick over the same population. For n = 100, i % 3 gives 34 moves, 33 pulses and 33
// shakes.
void BM_TweenTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("t");
        objects.push_back(g);
        // A mix of what screens run: moves with overshoot, endless pulses and shakes.
        switch (i % 3) {
        case 0:
            Tween::AnchorPos(g->rectTransform(), {100, 200}, 1e6f).SetEase(Ease::OutBack);
            break;
        case 1:
            Tween::PunchScale(g->rectTransform(), {0.1f, 0.1f, 0}, 1, 3, 0.3f).SetLoops(-1, LoopType::Yoyo);
            break;
        default:
            Tween::ShakePosition(g->rectTransform(), 1, {10, 10}).SetLoops(-1);
            break;
        }
    }
    for (auto _ : state) {
        Time::Advance(1.0 / 60);
        TweenManager::Tick();
    }
    // Scaling by n makes the reported rate count tween updates, not frames: 10 iterations at n =
    // 5000 count as 50000 items, so the sizes can be compared.
    state.SetItemsProcessed(state.iterations() * n);
    TweenManager::Reset();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000)->Arg(5000);

// Measures the full life of a tween, from building it and attaching a callback to the tick after
// it. One object is reused, so creating objects stays out of the timing, and DoNotOptimize keeps
// the compiler from dropping the callback's body.
void BM_TweenStartAndFinish(benchmark::State& state) {
    GameObject* g = GameObject::Create("t");
    for (auto _ : state) {
        Tween::Scale(g->rectTransform(), 2.0f, 0).OnComplete([g] { benchmark::DoNotOptimize(g); });
        Time::Advance(1.0 / 60);
        TweenManager::Tick();
    }
    TweenManager::Reset();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_TweenStartAndFinish);

void BM_ParticleSimulate(benchmark::State& state) {
    GameObject* g = GameObject::Create("fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->maxParticles = static_cast<int>(state.range(0));
    ps->emissionRate = static_cast<float>(state.range(0));
    ps->startLifetime = {0.5f, 1.5f};
    ps->gravity = {0, -200};
    ps->Play();
    // Warm-up outside the timing: 120 steps of 1/60 s are 2 s, longer than the 1.5 s upper
    // lifetime, so the timed steps do not include the first filling of the system.
    for (int i = 0; i < 120; ++i)
        ps->Simulate(1.0f / 60);
    for (auto _ : state)
        ps->Simulate(1.0f / 60);
    state.counters["live"] = ps->particleCount();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_ParticleSimulate)->Arg(256)->Arg(2048);

} // namespace
} // namespace tavrine

BENCHMARK_MAIN();
