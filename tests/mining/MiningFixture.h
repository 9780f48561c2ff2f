#pragma once

// The game's UI scene with the real view templates and tables, a player store on a temporary file
// at a fixed clock, and the data proxy registered: what the mining screens run on.
#include "app/GameScenes.h"
#include "data/DataTestSupport.h"
#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "engine/resources/Resources.h"
#include "entities/EntityManager.h"
#include "mining/MiningTypes.h"
#include "screens/home/HomeScreenTypes.h"
#include "services/ProxyManager.h"
#include "support/Records.h"
#include "tables/TableRegistry.h"
#include "ui/UiScene.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrine::test {

// Opens the store and the scene; owners call Close() in reverse order (tests through the fixture
// below, the shot tool by hand).
struct MiningWorld {
    explicit MiningWorld(const std::filesystem::path& store, int w = 540, int h = 1170) {
        // The records read the plant table when they load: the assets must be reachable first.
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        PlayerPrefs::OpenDefault(store);
        ReloadRecords();
        GameClock::SetNow(GameClock::Ticks(2026, 3, 10, 12));
        DataServices::Reset();
        RegisterGameTypes();
        RegisterMiningTypes();
        scene = std::make_unique<UiScene>(w, h);
        // After the scene: registering the screens installs the real toast.
        DataServices::showToast = [this](const std::string& t) { toasts.push_back(t); };
        ProxyManager::Subscribe<DataProxy>();
        d = D::I();
    }
    ~MiningWorld() {
        ProxyManager::Unsubscribe<DataProxy>();
        EntityManager::Clear();
        scene.reset();
        DataServices::Reset();
        GameClock::SetNow(std::nullopt);
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        PlayerPrefs::Default().Close();
    }
    // Frames without drawing them.
    void Frames(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            RunFrame(dt);
    }

    DataProxy* d = nullptr;
    std::unique_ptr<UiScene> scene;
    std::vector<std::string> toasts;
};

// A fresh world per test.
class MiningTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<MiningWorld>(dir.path / "prefs.db");
        d = world->d;
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override { world.reset(); }
    void Frames(float seconds) { world->Frames(seconds); }
    std::vector<std::string>& toasts() { return world->toasts; }

    TempDir dir;
    std::unique_ptr<MiningWorld> world;
    DataProxy* d = nullptr;
};

} // namespace tavrine::test
