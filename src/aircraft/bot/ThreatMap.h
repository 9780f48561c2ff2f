#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace tavrine {

// The autoplay player's judgement, free of the scene so it can be tested alone: given what is on the
// field and where it is heading, score places the ship could fly to and pick the best. Everything
// is in UI units and seconds; the same input gives the same answer.
class ThreatMap {
public:
    enum class Kind { Virus, EnemyBullet, BadBuff, GoodBuff };
    struct Thing {
        Kind kind = Kind::Virus;
        Vector2 position{};
        Vector2 velocity{}; // UI units per second
        float radius = 0;
        float weight = 1; // viruses: how worth shooting (their share of the field's hit points)
    };

    struct Settings {
        float shipRadius = 60;
        // Ship speed the bot allows itself, so flying through a gap is judged at the pace it flies.
        float fingerSpeed = 3000;
        float safetyMargin = 40;
        int columns = 17;
        // Above the advert banner along the bottom edge (about 220 units), where a player sees the ship.
        float rowY[3] = {280, 480, 730};
    };

    Settings settings;

    void Clear() { mThings.clear(); }
    void Add(const Thing& t) { mThings.push_back(t); }
    const std::vector<Thing>& things() const { return mThings; }

    // The best place to fly to from `ship` on a field of `field` (width, height). `previous` is the
    // last choice: staying with it unless something clearly better appears keeps the ship from
    // twitching between two equal places.
    Vector2 Choose(Vector2 ship, Vector2 field, Vector2 previous);
    // The danger of being at `p` `t` seconds from now (0 when nothing comes near).
    float DangerAt(Vector2 p, float t) const;
    // What a place is worth: danger on the way there and while waiting there, minus the viruses above it
    // to shoot and the good buffs within reach.
    float Score(Vector2 ship, Vector2 candidate) const;

private:
    std::vector<Thing> mThings;
    std::vector<Vector2> mCandidates;
    float mWidth = 1e9f; // the field's width, for the side bounces of viruses
};

} // namespace tavrine
