#pragma once

#include <vector>

namespace tavrine {

class TableBuffAutoGen;

// The level's scheduled buffs: a few progress marks drawn when the level starts; each releases one
// pick-up at the top edge when the level's progress first passes it.
class BuffGenModule {
public:
    void Init();
    void Update(float progress);

    const std::vector<float>& genProgress() const { return mGenProgress; }
    const TableBuffAutoGen* table() const { return mTable; }

private:
    void Release();

    std::vector<float> mGenProgress; // marks still to pass, each in [0, 1]
    const TableBuffAutoGen* mTable = nullptr;
    int mGameLevel = 0;
    int mStreak = 0;
};

} // namespace tavrine
