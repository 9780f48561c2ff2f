#pragma once

namespace tavrine {

class GameObject;

// Makes the battle screens known to the registry and gives the data rules the resource-gain effect
// (DataServices::playResAdd). Call once at start.
void RegisterBattleScreenTypes();

// Puts the game scene's backdrop and touch area (templates "BackgroundView" and "InputView") under
// `layer`, backdrop first so it draws behind; answers false when a template is missing (logged).
bool CreateBattleSceneObjects(GameObject* layer);

} // namespace tavrine
