#pragma once

#include "aircraft/WeaponBase.h"
#include "engine/core/Math.h"
#include "engine/physics/ITriggerListener.h"
#include "entities/EntityBase.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

class VirusBase;

// A shot of a special weapon: flies from where it was made along its direction, goes back to its
// pool a little beyond the screen edge, and hears the live viruses it touches. Like the main gun's
// bullets it never applies damage itself: every hit is an EventBullet the virus applies.
class WeaponBulletBase : public EntityBase, public ITriggerListener {
    TAVRINE_TYPE(WeaponBulletBase)

public:
    float damage = 0;
    float speed = 0; // UI units per second
    std::array<float, WeaponBase::kEffectCount> effects{};
    // How far beyond the screen edge the shot may go before it is taken back.
    Vector2 mSize{100, 100};
    std::string explosionSound;
    Vector2 position{}; // UI position
    Vector2 direction{};

    virtual void Reset(Vector2 position, Vector2 direction, float damage,
                       const std::array<float, WeaponBase::kEffectCount>& effects,
                       std::string_view explosionSound);
    virtual void OnHit(VirusBase* virus) {}
    virtual void UpdatePosition();
    virtual void ForceRecycle();

    void OnTriggerEnter2D(Collider2D* other) override;

    // Calls `handler(virus)` for every live, vulnerable virus near `hitPos`: one whose distance from
    // it, less its radius, is at most its radius plus `radius`. The walk is over a snapshot, so the
    // handler may kill (and split) viruses.
    template <class F> static void AreaHit(Vector2 hitPos, float radius, F&& handler);
    // Publishes the hit of `damage` on the virus.
    static void Hit(VirusBase* virus, float damage);
    // The virus's heading turned to `away` + its own heading (none when that is next to nothing).
    static void Push(VirusBase* virus, Vector2 away);
    static bool InArea(const VirusBase& virus, Vector2 hitPos, float radius);

    // The live viruses of one moment with their creation numbers. Each hit runs death code (events,
    // splits, kill rules) before the walk goes on; a listed virus that left meanwhile and whose copy
    // came back from the pool as a new virus is told apart by `StillSame`, so one strike never reaches
    // a virus born during it.
    struct VirusSnapshot {
        std::vector<VirusBase*> viruses;
        std::vector<int64_t> uids;
        void Take();
        bool StillSame(size_t i) const;
    };
    // Calls `visit(virus)` for each virus of a snapshot taken now that is still the one it was.
    template <class F> static void ForEachLiveVirus(F&& visit);

protected:
    // The per-frame step.
    virtual void Step();
    void Update() override { Step(); }
};

namespace detail {
// Snapshots reused between walks; a walk nested in another's handler takes the next one, and one
// nested deeper than that makes its own.
WeaponBulletBase::VirusSnapshot* AcquireSnapshot();
void ReleaseSnapshot(WeaponBulletBase::VirusSnapshot* snapshot);
} // namespace detail

template <class F> void WeaponBulletBase::ForEachLiveVirus(F&& visit) {
    VirusSnapshot* shared = detail::AcquireSnapshot();
    VirusSnapshot own;
    VirusSnapshot& snap = shared ? *shared : own;
    snap.Take();
    for (size_t i = 0; i < snap.viruses.size(); ++i)
        if (snap.StillSame(i)) visit(snap.viruses[i]);
    if (shared) detail::ReleaseSnapshot(shared);
}

template <class F> void WeaponBulletBase::AreaHit(Vector2 hitPos, float radius, F&& handler) {
    ForEachLiveVirus([&](VirusBase* v) {
        if (InArea(*v, hitPos, radius)) handler(v);
    });
}

} // namespace tavrine
