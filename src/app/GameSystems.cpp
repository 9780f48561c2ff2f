#include "app/GameSystems.h"

#include "engine/core/Log.h"

namespace tavrine {

void GameSystems::RegisterDataProxy() { Log::Warning("Player data is not part of this build yet"); }

void GameSystems::ApplyFrameRate() {}

void GameSystems::LoadAtlases() { Log::Warning("The sprite atlas is not part of this build yet"); }

void GameSystems::WarmEntityPools() { Log::Warning("Entity pools are not part of this build yet"); }

void GameSystems::PreloadSounds() { Log::Warning("Sounds are not part of this build yet"); }

void GameSystems::LoadTables() { Log::Warning("Designer tables are not part of this build yet"); }

std::string GameSystems::Text(const std::string& key) { return key; }

} // namespace tavrine
