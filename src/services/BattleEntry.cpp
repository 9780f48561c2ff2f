#include "services/BattleEntry.h"

#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "services/GameFlow.h"
#include "services/GameUtil.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"

namespace tavrine {

bool BattleEntry::TryStart() {
    if (!GameUtil::isInHome()) return false;
    DataProxy* d = D::I();
    if (!d) return false;
    if (d->energy() < CT::table().energyBattleCost()) {
        DataServices::ShowToast(LT::Get("ENERGY_NOT_ENOUGH"));
        return false;
    }
    // The first battle ends the first-launch tutorial, however the player started it.
    if (d->Tutorial() == 0) d->SetTutorial(1);
    GameFlow::ChangeTo(GameStateId::Battle);
    return true;
}

} // namespace tavrine
