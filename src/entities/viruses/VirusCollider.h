#pragma once

#include "engine/physics/ITriggerListener.h"
#include "entities/viruses/VirusBase.h"

namespace tavrine {

// A virus that shoves the viruses it touches away from itself, biased by their own heading; they
// keep their speed.
class VirusCollider : public VirusBase, public ITriggerListener {
    TAVRINE_TYPE(VirusCollider)

public:
    void OnTriggerEnter2D(Collider2D* other) override;
    // The heading a touched virus at `otherPos` moving along `otherDir` takes from one at `selfPos`.
    static Vector2 PushedDirection(Vector2 selfPos, Vector2 otherPos, Vector2 otherDir);
};

} // namespace tavrine
