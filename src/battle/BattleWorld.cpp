/*
 * Passes the battle rules' questions and orders on to the entity manager, the viruses, the UI and
 * the vibrator. It holds no entities; its state is the revive kind and two function pointers, and
 * calls through these do nothing until they are set.
 */
#include "battle/BattleWorld.h"

#include "engine/core/Log.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/Vibrator.h"
#include "ui/UIUtil.h"

namespace tavrine {

int BattleWorld::AliveVirusCount() {
    return EntityManager::Count<VirusBase>();
}

void BattleWorld::CountViruses(int& matrix, int& pieces) {
    matrix = EntityManager::Count<VirusBase>([](const VirusBase* v) { return v->isMatrix; });
    // Pieces are whatever is not matrix: 9 alive with 4 matrix gives 5.
    pieces = AliveVirusCount() - matrix;
}

Vector2 BattleWorld::PlayfieldSize() {
    return UIUtil::size();
}

bool BattleWorld::SpawnVirus(const std::string& typeName, int id, float hp, int size, float speed,
                             Vector2 position, Vector2 direction, Vector2 hpRange, bool isMatrix) {
    EntityBase* entity = EntityManager::Create(typeName);
    auto* virus = dynamic_cast<VirusBase*>(entity);
    // A null entity also fails the cast, so both failures end here; an entity of another class is
    // recycled so it does not stay in use.
    if (!virus) {
        if (entity) {
            Log::Error(typeName + " is not a virus");
            EntityManager::Recycle(entity);
        }
        return false;
    }
    virus->Reset(id, hp, size, speed, position, direction, hpRange, isMatrix);
    return true;
}

int BattleWorld::VirusSize(const VirusBase* virus) {
    return virus->size;
}
int BattleWorld::VirusId(const VirusBase* virus) {
    return virus->id;
}
Vector2 BattleWorld::VirusUIPosition(const VirusBase* virus) {
    return virus->uiPosition();
}

void BattleWorld::ReviveAircraft() {
    if (reviveAircraft) reviveAircraft();
}

bool BattleWorld::AircraftUIPosition(Vector2& out) {
    // Without a callback the answer is false and `out` is left untouched.
    return aircraftUIPosition && aircraftUIPosition(out);
}

void BattleWorld::SetReviveKind(bool diamond) {
    isDiamondRevive = diamond;
}

void BattleWorld::Vibrate(float seconds) {
    Vibrator::Vibrate(seconds);
}

} // namespace tavrine
