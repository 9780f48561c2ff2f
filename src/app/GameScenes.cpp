#include "app/GameScenes.h"

#include "ads/BaseAdsManager.h"
#include "ads/MediationAdsManager.h"
#include "aircraft/Aircraft.h"
#include "aircraft/AircraftTypes.h"
#include "app/GameInit.h"
#include "app/GameManager.h"
#include "app/StateManager.h"
#include "app/states/BattleState.h"
#include "app/states/LoadingState.h"
#include "app/states/MainState.h"
#include "app/states/MiningState.h"
#include "app/states/SplashState.h"
#include "battle/BattleWorld.h"
#include "battle/GameModeManager.h"
#include "battle/buffs/BuffTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/EffectTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerGrid.h"
#include "engine/ui/UISystem.h"
#include "entities/EntityTypes.h"
#include "entities/PoolManager.h"
#include "entities/bosses/BossTypes.h"
#include "entities/viruses/VirusTypes.h"
#include "mining/MiningTypes.h"
#include "screens/LoadingProgress.h"
#include "screens/battle/BattleScreenTypes.h"
#include "services/AudioManager.h"
#include "services/GameUtil.h"
#include "services/ProxyManager.h"
#include "services/UpdateManager.h"
#include "shop/TestPurchaseView.h"
#include "tools/ToolsTypes.h"
#include "tools/debug/DebugManager.h"
#include "tools/debug/DebugTypes.h"
#include "ui/ButtonPro.h"
#include "ui/DataBindManager.h"
#include "ui/UIFrameworkTypes.h"
#include "ui/UIManager.h"

namespace tavrine {

namespace {
GameObject* StretchedLayer(const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform& rt = g->rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    return g;
}

void BuildStartup(Scene&) {
    GameObject::Create("GameInit")->AddComponent<GameInit>();
    LoadingProgress::CreateInScene();
    // The developer overlay (hidden unless a debug build shows its button) lives for the whole run.
    DebugManager::CreateOverlay();
    // The ads manager comes up with the first scene and stays for the whole run.
    GameObject* ads = GameObject::Create("AdsManager");
    BaseAdsManager::isInBattle = [] { return GameUtil::isInBattle(); };
    ads->AddComponent<MediationAdsManager>();
    GameObject::DontDestroyOnLoad(ads);
}

void BuildGame(Scene&) {
    // The canvas: layers drawn Bottom, Battle, Common, Top.
    GameObject* uiRoot = StretchedLayer("UIRoot", nullptr);
    GameObject* bottom = StretchedLayer("Bottom", uiRoot);
    // Battle entities draw above the backdrop views and below the battle's own panels.
    GameObject* battle = StretchedLayer("Battle", uiRoot);
    GameObject* common = StretchedLayer("Common", uiRoot);
    GameObject* top = StretchedLayer("Top", uiRoot);
    // The battle backdrop and touch area live in the scene, below every view: the backdrop first so
    // it draws behind.
    CreateBattleSceneObjects(bottom);

    GameObject* uiGo = GameObject::Create("UIManager");
    auto* ui = uiGo->AddComponent<UIManager>();
    ui->bottomLayer = bottom;
    ui->commonLayer = common;
    ui->topLayer = top;

    GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    PoolManager::Instance()->root = battle;
    GameObject::Create("DataBindManager")->AddComponent<DataBindManager>();
    GameObject::Create("AudioManager")->AddComponent<AudioManager>();

    // Last, so every manager above is there when the first state enters.
    GameObject* sm = GameObject::Create("StateManager");
    sm->AddComponent<StateManager>()->startupState = SplashState::StaticType().fullName();
}
} // namespace

void GameScenes::Register() {
    // Pick-ups only ever meet the aircraft: no other pair involving them is tested.
    TriggerGrid::IgnoreTagPair("Buff", "Virus");
    TriggerGrid::IgnoreTagPair("Buff", "Buff");
    // The level's revival reaches the ship through the battle world.
    BattleWorld::reviveAircraft = [] {
        if (Aircraft::ins) Aircraft::ins->Revive();
    };
    // Buttons sit below the audio layer; they play their clicks through it.
    ButtonPro::SetSoundPlayer(&AudioManager::PlaySound);
    SceneManager::RegisterScene(0, "Startup", BuildStartup);
    SceneManager::RegisterScene(1, "Game", BuildGame);
}

void RegisterGameTypes() {
    UISystem::RegisterTypes();
    RegisterEffectTypes();
    RegisterPhysicsTypes();
    RegisterToolsTypes();
    RegisterDebugTypes();
    RegisterUIFrameworkTypes();
    RegisterEntityTypes();
    RegisterVirusTypes();
    RegisterBossTypes();
    RegisterBuffTypes();
    RegisterAircraftTypes();
    RegisterMiningTypes();
    for (const TypeInfo* t :
         {&Component::StaticType(), &GameInit::StaticType(), &GameManager::StaticType(),
          &ProxyManager::StaticType(), &StateManager::StaticType(), &UpdateManager::StaticType(),
          &UIManager::StaticType(), &GameModeManager::StaticType(), &ViewBase::StaticType(),
          &BaseAdsManager::StaticType(), &StateBase::StaticType(), &SplashState::StaticType(),
          &LoadingState::StaticType(), &MainState::StaticType(), &BattleState::StaticType(),
          &MiningState::StaticType(), &TestPurchaseView::StaticType()})
        (void)t;
}

} // namespace tavrine
