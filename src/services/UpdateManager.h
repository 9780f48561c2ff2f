#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace tavrine {

// Something ticked by UpdateManager.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void OnUpdate() = 0;
};

// A per-frame list for objects that are not components. The walk goes by index below the current
// count: an entry removed during the walk shifts the later ones down, so the one right after it is
// skipped for that frame.
class UpdateManager : public Component {
    TAVRINE_TYPE(UpdateManager)

public:
    static void Regist(IUpdate* update);
    static void Remove(IUpdate* update);
    static const std::vector<IUpdate*>& updates() { return sUpdates; }
    // One walk over the list (what every frame does).
    static void Tick();

protected:
    void Update() override { Tick(); }

private:
    static inline std::vector<IUpdate*> sUpdates;
};

} // namespace tavrine
