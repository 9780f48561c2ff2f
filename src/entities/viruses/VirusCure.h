#pragma once

#include "entities/viruses/VirusBase.h"

#include <vector>

namespace tavrine {

class CureLine;

// A healer: links every other (non-healing) virus that comes within effect2 of its edge, keeps the
// link until the two are more than effect3 apart, draws a line to each, and at every skill heals
// each linked virus by the share effect1 of its total hit points.
class VirusCure : public VirusBase {
    TAVRINE_TYPE(VirusCure)

public:
    // Parent of the lines, one per linked virus, made as the links grow and hidden when unused.
    GameObject* linesGroup = nullptr;
    // Shown at every heal.
    GameObject* effectTrigger = nullptr;
    float lineWidth = 12;

    // The linked viruses that are still the lives they were when linked.
    int linkCount() const { return static_cast<int>(mViruses.size()); }
    bool IsLinked(const VirusBase* virus) const;
    const std::vector<CureLine*>& lines() const { return mLines; }

    void Reset(int id, float hp, int size, float speed, Vector2 pos, Vector2 direction, Vector2 hpRange,
               bool isMatrix) override;

protected:
    void OnSkillTrigger() override;
    void Tick() override;

private:
    // A pooled copy comes back as another virus: the creation number tells the lives apart.
    struct Link {
        VirusBase* virus;
        int64_t uid;
        bool live() const { return virus->uid == uid && virus->isAlive; }
    };

    void LayOutLines();

    std::vector<Link> mViruses;
    float mTriggerCD = 0; // the heal pulse shows until this runs out
    std::vector<CureLine*> mLines;
};

} // namespace tavrine
