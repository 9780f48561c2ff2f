#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <map>

namespace tavrine {

class Image;

// The carrier of one planet: flies empty from the aircraft to its planet, loads what the planet
// has mined (up to its capacity), flies back and unloads into the hut, for as long as the star map
// is shown. Positions are anchored positions in the map shared with the aircraft and the planets.
class Bee : public Component {
    TAVRINE_TYPE(Bee)

public:
    int id = 0;    // its planet; 0 keeps the carrier still
    Vector2 start; // docking point at the aircraft
    float startRadius = 0;
    Vector2 end; // docking point at the planet
    float endRadius = 0;
    float speed = 0; // the planet's carrier speed
    // Map units per point of `speed`: the level data's speeds are small numbers.
    float speedUnit = 3;
    Vector2 target;
    Vector2 dir;                       // unit flight direction
    std::map<int32_t, int32_t> carges; // the load: resource id -> units

    // The loaded resource shown under the carrier; hidden while empty.
    Image* cargoIcon = nullptr;

    // Pulls both ends in by their radii, parks the carrier at the aircraft and hides it while its
    // planet is locked.
    void SetID(int planetId);
    // One frame of flight of `seconds`.
    void Step(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnReach();
    void Unload();
    void Load();
    void FaceDir();
    void ShowCargo();
    Vector2 position() const;
    void SetPosition(Vector2 p);

    bool mListening = false;
};

} // namespace tavrine
