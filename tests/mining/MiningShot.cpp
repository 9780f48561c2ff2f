// Draws the mining screens off-screen the way the game does and writes a PNG:
//   mining_shot OUT.png [short] [map|detail|cargo|synthesis|idle]...
// A player with three planets, some coins and a stocked hut; the star map always, then each name
// opens that panel over it; "short" draws a 16:9 screen instead of a tall one. The map runs four seconds
// first so the carriers are on their way.
#include "MiningFixture.h"

#include "engine/resources/Prefab.h"
#include "engine/ui/Slider.h"
#include "mining/Plant.h"
#include "mining/PlantCargeView.h"
#include "mining/PlantDetailView.h"
#include "mining/PlantIdleView.h"
#include "mining/PlantSynthesisElement.h"
#include "mining/PlantView.h"
#include "screens/home/NavigationView.h"
#include "services/UpdateManager.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <string>

using namespace tavrine;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mining_shot OUT.png [map|detail|cargo|synthesis|idle]...\n");
        return 2;
    }
    bool tall = true;
    for (int i = 2; i < argc; ++i)
        tall = tall && std::string(argv[i]) != "short";
    test::TempDir dir;
    test::MiningWorld world(dir.path / "prefs.db", 1080, tall ? 2340 : 1920);
    RegisterHomeScreenTypes();
    DataProxy* d = world.d;
    if (!d) return 1;
    if (auto bg = Prefab::Load("Prefabs/UI/View/BackgroundView"))
        bg->Instantiate(world.scene->root->Find("Bottom"));
    d->localData().coin = 12850;
    d->localData().diamond = 42;
    d->plantData().ids = {1, 2, 3};
    d->plantData().levelDatas[1].Upgrade(0);
    d->plantData().levelDatas[1].Upgrade(1);
    d->plantData().levelDatas[1].sources = {37.4f};
    d->plantData().levelDatas[2].sources = {23.6f, 4.2f};
    d->plantData().levelDatas[3].sources = {16.5f, 3.1f};
    const std::pair<int, int> stock[] = {{1, 245}, {2, 88}, {3, 61}, {4, 17}, {8, 12}, {9, 3}, {11, 1}};
    for (auto [id, n] : stock)
        d->plantData().carges[id] = n;
    // A short stay away: the summary has something to say.
    d->plantData().lastLogInTicks = GameClock::NowTicks() - 20LL * 60 * 10'000'000;

    UIManager::Open<NavigationView>(UILayer::Top);
    auto* map = UIManager::Open<PlantView>(UILayer::Common);
    bool idle = false;
    for (int i = 2; i < argc; ++i)
        idle = idle || std::string(argv[i]) == "idle";
    if (idle) d->CheckPlantFresh();
    for (int s = 0; s < 4; ++s) {
        d->AddPlantSource(1);
        for (int f = 0; f < 60; ++f)
            world.scene->Frame();
    }
    for (int i = 2; i < argc; ++i) {
        const std::string what = argv[i];
        if (what == "detail" && map && !map->plants.empty()) map->plants[0]->OnClick();
        if (what == "cargo" || what == "synthesis") {
            auto* cargo = UIManager::Open<PlantCargeView>(UILayer::Common);
            if (cargo) cargo->Select(8);
            if (cargo && cargo->slider) cargo->slider->SetValue(0.5f);
            if (what == "synthesis" && cargo) {
                cargo->OnClickSynthesis();
                if (!cargo->synthesis.empty()) cargo->synthesis[1]->StartSynthesis();
            }
        }
    }
    for (int i = 0; i < 50; ++i) {
        UpdateManager::Tick();
        world.scene->Frame();
    }
    return world.scene->Save(argv[1]) ? 0 : 1;
}
