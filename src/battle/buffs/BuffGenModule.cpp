/*
 * Draws random progress marks for a level and drops a pick-up as each is passed. Init chooses the
 * table row by level and streak and fills the marks; Update compares them with the progress it is
 * given. If Init finds no player data or row, the list stays empty and Update does nothing.
 */
#include "battle/buffs/BuffGenModule.h"

#include "battle/buffs/Buff.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/render/UISpace.h"
#include "tables/TableBuffAutoGen.h"

#include <string>

namespace tavrine {

void BuffGenModule::Init() {
    mGenProgress.clear();
    mTable = nullptr;
    DataProxy* d = D::I();
    if (!d) {
        Log::Error("BuffGenModule.Init without player data: no scheduled buffs");
        return;
    }
    mGameLevel = d->gameLevel();
    mStreak = d->streak();
    mTable = TableBuffAutoGen::Get([this](const TableBuffAutoGen& r) {
        return r.gameLevel().Contains(mGameLevel) && r.streak() == mStreak;
    });
    if (!mTable) {
        Log::Error("TableBuffAutoGen has no row for level " + std::to_string(mGameLevel) + " and streak " +
                   std::to_string(mStreak) + ": no scheduled buffs");
        return;
    }
    int n = d->IsVip() ? mTable->vipBuffCount().random() : mTable->buffCount().random();
    for (int i = 0; i < n; ++i)
        mGenProgress.push_back(GameRandom::Value());
}

void BuffGenModule::Update(float progress) {
    // Walks backwards so that erasing does not shift marks still to be checked. With marks 0.2,
    // 0.7, 0.4 and progress 0.5, both 0.4 and 0.2 release in this one call.
    for (int i = static_cast<int>(mGenProgress.size()) - 1; i >= 0; --i) {
        if (!(mGenProgress[static_cast<size_t>(i)] < progress)) continue;
        mGenProgress.erase(mGenProgress.begin() + i);
        Release();
    }
}

void BuffGenModule::Release() {
    if (!mTable) return;
    DataProxy* d = D::I();
    // VIP status is read again here, so a change since Init affects which buff drops but not how
    // many marks were drawn.
    const bool vip = d && d->IsVip();
    auto id = FormulaUtil::RandomInProbDict(vip ? mTable->vipBuffTypePriority() : mTable->buffTypePriority());
    if (!id) return;
    float speed = Buff::SpawnSpeed();
    // Starts on the top edge, 60 units in from the sides, which is twice a pick-up's default
    // radius.
    Vector2 position{GameRandom::Range(60.0f, UISpace::width() - 60.0f), UISpace::height()};
    Vector2 direction = Buff::SpawnDirection();
    if (Buff* pickup = Buff::Create()) pickup->Reset(*id, position, direction, speed);
}

} // namespace tavrine
