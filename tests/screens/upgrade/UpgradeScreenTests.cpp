// The ship, weapon and coin screens: prices and greying, upgrades redrawn through DataChange, the
// top level, skins bought and put on, weapons chosen, the upgrade tutorial and the demo player.
#include "screens/home/HomeFixture.h"

#include "data/records/AircraftLevelData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "engine/core/EventBus.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "screens/ScreenBot.h"
#include "screens/home/ChoiceView.h"
#include "screens/home/MainView.h"
#include "screens/home/TutorialView.h"
#include "screens/upgrade/AircraftUpgradeView.h"
#include "screens/upgrade/ButtonTips.h"
#include "screens/upgrade/CoinLevelPanel.h"
#include "screens/upgrade/CoinView.h"
#include "screens/upgrade/LevelPanel.h"
#include "screens/upgrade/SkinItem.h"
#include "screens/upgrade/SkinPanel.h"
#include "screens/upgrade/WeaponItem.h"
#include "screens/upgrade/WeaponLevelPanel.h"
#include "screens/upgrade/WeaponPanel.h"
#include "screens/upgrade/WeaponUpgradeView.h"
#include "tables/LT.h"
#include "tables/TableFirePower.h"
#include "tables/TableSkin.h"
#include "tables/TableWeapon.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/FadeGroup.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <set>
#include <string>
#include <vector>

namespace tavrine::test {
namespace {

// Shared ground for the upgrade screen tests. It listens on the EventBus while a test runs and
// keeps the refusals and the level strip messages in order, so a test can tap a button and then
// compare exactly what was published. The data proxy and the frame stepping come from HomeFixture.
class UpgradeScreens : public HomeFixture {
protected:
    // The base set-up must run first because it provides d. Subscribing last keeps events
    // published during the set-up out of the recorded lists.
    void SetUp() override {
        HomeFixture::SetUp();
        d->SetTutorial(1);
        // The handler captures this, so the subscription must end before the fixture does.
        mSub = EventBus::Subscribe<EventGameData>([this](const EventGameData& e) {
            if (e.action == EventGameData::Error) errors.push_back(e.errorMsg);
            // For this action errorMsg is no error: it carries the wanted state of the group as
            // the text "True" or "False".
            if (e.action == EventGameData::ActiveBattleLevelGroup) levelGroup.push_back(e.errorMsg);
        });
    }
    // Unsubscribes before the base tears down, so nothing published from there on reaches the
    // handler.
    void TearDown() override {
        EventBus::Unsubscribe<EventGameData>(mSub);
        HomeFixture::TearDown();
    }
    // Invokes onClick directly, with no raycast, so grey or covered buttons are tapped too and the
    // click handler itself has to refuse. A failed ASSERT here only leaves Tap; the calling test
    // goes on.
    static void Tap(Component* c) {
        ASSERT_NE(c, nullptr);
        auto* b = c->GetComponent<Button>();
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    // A view that was never created and one that is inactive both count as not shown.
    static bool Shown(const ViewBase* v) { return v && v->gameObject()->activeInHierarchy(); }
    // Looks the view up by class name, so a test needs no header for it. A name the registry
    // cannot resolve gives false, not a failure.
    static bool Shown(const char* className) {
        const TypeInfo* t = TypeRegistry::Resolve(className);
        return t && Shown(UIManager::Find(*t));
    }
    // The placeholder makes a missing label fail a comparison with a readable message instead of
    // dereferencing null.
    static std::string Label(ButtonPro* b) { return b && b->targetText ? b->targetText->text : "<none>"; }
    // Compares red and green exactly and ignores blue and alpha, so a text faded by alpha still
    // counts as red.
    static bool Red(ButtonPro* b) {
        return b && b->targetText && b->targetText->color.r == UIUtil::RED_COLOR.r &&
               b->targetText->color.g == UIUtil::RED_COLOR.g;
    }
    // Searches direct children only and returns the icon even when it is inactive, which lets
    // callers check activeSelf. Without a child named "Coin" the result is null, and the callers
    // do not test for that.
    static GameObject* CoinIcon(ButtonPro* b) {
        for (int i = 0; i < b->gameObject()->childCount(); ++i)
            if (b->gameObject()->GetChild(i)->name() == "Coin") return b->gameObject()->GetChild(i);
        return nullptr;
    }
    // Finds the list entry for a table id. Inactive objects are skipped because itemList can hold
    // more objects than are in use. Returns null when no active entry has the id.
    template <class Item> static Item* ItemOf(ContentGroup* group, int id) {
        for (GameObject* go : group->itemList)
            if (auto* it = go->GetComponent<Item>(); it && go->activeSelf() && it->id() == id) return it;
        return nullptr;
    }
    // Uses EXPECT because a gtest ASSERT needs a function returning void. The half second of
    // frames lets the screen open before the test looks at it.
    AircraftUpgradeView* OpenAircraft() {
        auto* v = UIManager::Open<AircraftUpgradeView>(UILayer::Common);
        EXPECT_NE(v, nullptr);
        Frames(0.5f);
        return v;
    }
    // Writes the balance straight into the record, then publishes DataChange by hand so that open
    // screens redraw their prices and greying.
    void SetCoins(float c) {
        d->localData().coin = c;
        d->DispatchEvent(EventGameData::DataChange);
    }

    // Where a widget is drawn, in world units (origin at the screen centre).
    static Rect WorldRect(const RectTransform& rt) {
        // Corners 0 and 2 are taken as bottom-left and top-right, which holds for rectangles that
        // are not rotated.
        Vector2 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static Rect WorldRect(const GameObject& go) { return WorldRect(go.rectTransform()); }

    // Tests compare the whole list, so an extra message fails them too. Clear it between the steps
    // of one test.
    std::vector<std::string> errors;
    // One entry for each ActiveBattleLevelGroup event, in the order published.
    std::vector<std::string> levelGroup;

private:
    EventBus::SubscriptionId mSub = 0;
};

// Checks the limit from both sides: a balance equal to the price can buy, a hundredth less cannot.
TEST_F(UpgradeScreens, UpgradeButtonsAreGoldFromTheExactPriceAndGreyWithRedTextBelowIt) {
    AircraftUpgradeView* v = OpenAircraft();
    LevelPanel* p = v->levelPanel;
    const float cost = d->firePowerUpCost();
    // The rich case after the grey one proves that grey and red are undone again, not only set.
    // The 0.01 step needs a price small enough for a float to hold the difference; near 262144 it
    // would round away.
    struct Case {
        float coins;
        bool grey;
    } cases[] = {{cost, false}, {cost - 0.01f, true}, {cost * 10, false}, {0, true}};
    for (const Case& c : cases) {
        SetCoins(c.coins);
        EXPECT_EQ(p->firePowerUpBtn->isGrey(), c.grey) << c.coins;
        EXPECT_EQ(Red(p->firePowerUpBtn), c.grey) << c.coins;
        // The label stays the price whatever the balance, since the level does not change here.
        EXPECT_EQ(Label(p->firePowerUpBtn), GameExtension::KMB(cost));
    }
}

// One purchase that succeeds, then one that fails on the coins it left: cost1 + 5 coins pay for
// level 2, and the remaining 5 are too few for the next upgrades.
TEST_F(UpgradeScreens, BuyingFirePowerRedrawsThePanelAndTooFewCoinsOpensTheExchange) {
    AircraftUpgradeView* v = OpenAircraft();
    LevelPanel* p = v->levelPanel;
    const float cost1 = d->firePowerUpCost();
    SetCoins(cost1 + 5);
    Tap(p->firePowerUpBtn);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(d->firePowerLevel(), 2);
    EXPECT_NEAR(d->coin(), 5, 1e-3);
    // Redrawn from the DataChange the purchase published.
    EXPECT_NE(p->firePowerLevelText->text.find(LT::Get("LEVEL_DOT") + "2"), std::string::npos)
        << p->firePowerLevelText->text;
    EXPECT_EQ(Label(p->firePowerUpBtn), GameExtension::KMB(d->firePowerUpCost()));
    EXPECT_TRUE(p->firePowerUpBtn->isGrey());
    // The bar shows level over maximum, so after one purchase it stands at 2 / max rather than at
    // the number of upgrades bought.
    EXPECT_FLOAT_EQ(p->firePowerFill->value(), 2.0f / d->firePowerMaxLevel());

    // Capture starts before the tap, because a failed attempt to open the exchange shows only in
    // the log.
    LogCapture log;
    Tap(p->fireSpeedUpBtn);
    EXPECT_EQ(d->fireSpeedLevel(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("UPGRADE_LACK_OF_COIN")});
    // Either trace proves that the exchange was asked for: the view is open, or an error naming it
    // was logged.
    EXPECT_TRUE(Shown("ExchangeView") || log.Has(LogLevel::Error, "ExchangeView"));
}

// With the level at its top and no coins both refusals could apply; the maximum must win and the
// exchange must stay shut.
TEST_F(UpgradeScreens, TheTopLevelReadsMaxAndTapsGetTheMaximumRefusalNotTheExchange) {
    // The last row of the table gives the highest level, so the test follows the table when levels
    // are added.
    const int top = TableFirePower::GetAll().back().id();
    d->aircraftLevelData().SetPowerLevel(d->curUsedSkin(), top);
    d->localData().coin = 0;
    AircraftUpgradeView* v = OpenAircraft();
    ButtonPro* b = v->levelPanel->firePowerUpBtn;
    EXPECT_EQ(Label(b), LT::Get("LEVEL_MAX"));
    EXPECT_TRUE(b->isGrey());
    // Red stands for too few coins, so a button at the top level is grey without being red.
    EXPECT_FALSE(Red(b));
    EXPECT_FALSE(CoinIcon(b)->activeSelf());
    EXPECT_FLOAT_EQ(v->levelPanel->firePowerFill->value(), 1.0f);
    LogCapture log;
    Tap(b);
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("ALREADY_LEVEL_MAX")});
    // Both traces of the exchange are ruled out, since an attempt to open it could leave either
    // one.
    EXPECT_FALSE(log.Has(LogLevel::Error, "ExchangeView"));
    EXPECT_FALSE(Shown("ExchangeView"));

    // The coin screen answers its top level the same way (a grey button there is not always
    // a want of coins).
    errors.clear();
    d->localData().coinValueLevel = d->coinValueMaxLevel();
    auto* coin = UIManager::Open<CoinView>(UILayer::Common);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(Label(coin->levelPanel->coinValueUpBtn), LT::Get("LEVEL_MAX"));
    Tap(coin->levelPanel->coinValueUpBtn);
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("ALREADY_LEVEL_MAX")});
    errors.clear();
    // The balance is still 0 and only the coin value is at its top, so the income button on the
    // same panel must give the coin refusal.
    Tap(coin->levelPanel->coinIncomeUpBtn);
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("UPGRADE_LACK_OF_COIN")});
}

// Covers the rounding, the text built from it, and the units shown on the real cards, in English
// and in Chinese.
TEST_F(UpgradeScreens, StatValuesSayWhatTheyMeasureWithOneDecimal) {
    struct Case {
        float value;
        double shown;
        // 14.75, 8.25 and 8.75 are exact in binary, so they are true ties and go to the even
        // digit: 147.5 tenths become 148, 82.5 become 82 and 87.5 become 88. Whole values lose
        // their decimal, so 8.0 reads "8".
        const char* text;
    } cases[] = {{8.0f, 8.0, "8 shots/s"},
                 {14.75f, 14.8, "14.8 shots/s"},
                 {8.25f, 8.2, "8.2 shots/s"},
                 {8.75f, 8.8, "8.8 shots/s"},
                 {60.0f, 60.0, "60 shots/s"}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LevelPanel::FireSpeedShown(c.value), c.shown) << c.value;
        EXPECT_EQ(LevelPanel::ValueText("SHOTS_PER_SECOND_X", c.value), c.text);
    }
    // The stat name stands on its own line; two spaces part the level from the value.
    EXPECT_EQ(LevelPanel::LevelText("FIRE_SPEED", 3, "8 shots/s"),
              LT::Get("FIRE_SPEED") + "\n" + LT::Get("LEVEL_DOT") + "3  8 shots/s");
    // On the cards: the ship's speed in shots per second, the weapon's as its recharge time.
    AircraftUpgradeView* ship = OpenAircraft();
    EXPECT_NE(ship->levelPanel->fireSpeedLevelText->text.find(" shots/s"), std::string::npos)
        << ship->levelPanel->fireSpeedLevelText->text;
    EXPECT_NE(ship->levelPanel->firePowerLevelText->text.find(" damage"), std::string::npos);
    // The weapon cards need a chosen weapon, or they show the locked text instead of a recharge
    // time.
    d->localData().weaponId = 1;
    auto* weapon = UIManager::Open<WeaponUpgradeView>(UILayer::Common);
    EXPECT_NE(weapon->weaponLevelPanel->speedLevelText->text.find(" s recharge"), std::string::npos)
        << weapon->weaponLevelPanel->speedLevelText->text;
    LT::SetLanguage(LT::TAG_CN);
    // The texts already drawn change only with a redraw, so DataChange follows the language
    // switch.
    d->DispatchEvent(EventGameData::DataChange);
    EXPECT_NE(ship->levelPanel->fireSpeedLevelText->text.find("每秒"), std::string::npos);
    // The language is global to LT; put it back so that it does not carry over to later checks.
    LT::SetLanguage(LT::TAG_EN);
}

TEST_F(UpgradeScreens, SkinsAreListedInTableOrderAndOwnedOnesArePutOn) {
    d->skinData().skins = {1, 2};
    AircraftUpgradeView* v = OpenAircraft();
    ContentGroup* group = v->skinPanel->skinGroup;
    const auto& rows = TableSkin::GetAll();
    // The list may hold more objects than the table has rows, so only the first rows.size()
    // entries are compared.
    ASSERT_GE(group->itemList.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(group->itemList[i]->GetComponent<SkinItem>()->id(), rows[i].id());
    SkinItem* first = ItemOf<SkinItem>(group, 1);
    SkinItem* second = ItemOf<SkinItem>(group, 2);
    ASSERT_TRUE(first && second);
    // The radio index carries the state of a card: 0 locked, 1 owned, 2 in use.
    EXPECT_EQ(first->radioState->index(), 2);
    EXPECT_TRUE(first->selectedObj->activeSelf());
    EXPECT_EQ(second->radioState->index(), 1);

    // The skin in use: nothing happens.
    int changes = 0;
    // Adds 1 for each ChangeSkin event and 0 for any other action.
    auto sub = EventBus::Subscribe<EventGameData>(
        [&](const EventGameData& e) { changes += e.action == EventGameData::ChangeSkin; });
    Tap(first);
    EXPECT_EQ(changes, 0);
    // Another owned one: worn, and the list and the skin's own levels redraw.
    d->aircraftLevelData().SetPowerLevel(2, 7);
    Tap(second);
    // The handler refers to the local counter, so it must be gone before the test returns.
    EventBus::Unsubscribe<EventGameData>(sub);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(d->curUsedSkin(), 2);
    EXPECT_EQ(second->radioState->index(), 2);
    EXPECT_EQ(first->radioState->index(), 1);
    EXPECT_FALSE(first->selectedObj->activeSelf());
    EXPECT_NE(v->levelPanel->firePowerLevelText->text.find(LT::Get("LEVEL_DOT") + "7"), std::string::npos);
    EXPECT_EQ(v->skinPanel->previewId(), 2);
    EXPECT_TRUE(errors.empty());
}

// Looks for empty names, names starting with '[' and two skins sharing one name, language by
// language.
TEST_F(UpgradeScreens, EverySkinShowsItsOwnNameInEachLanguage) {
    AircraftUpgradeView* v = OpenAircraft();
    for (const std::string& tag : LT::Tags()) {
        SCOPED_TRACE(tag);
        LT::SetLanguage(tag);
        d->DispatchEvent(EventGameData::DataChange);
        // A fresh set for each language: the same name may appear in two languages, but not twice
        // in one.
        std::set<std::string> names;
        for (const TableSkin& row : TableSkin::GetAll()) {
            const std::string name = ItemOf<SkinItem>(v->skinPanel->skinGroup, row.id())->title->text;
            EXPECT_FALSE(name.empty() || name.front() == '[') << row.id() << ": " << name;
            // insert reports false in second when the name is already in the set, which is how a
            // shared name is found.
            EXPECT_TRUE(names.insert(name).second) << row.id() << " shares the name " << name;
        }
    }
    LT::SetLanguage(LT::TAG_EN);
}

// Runs both list screens through the same layout checks by way of their common base class.
TEST_F(UpgradeScreens, TallScreensShowTheWholeListInTwoRowsAboveTheUpgradeCards) {
    struct Case {
        int w, h;
        int rows;
    } cases[] = {{540, 960, 1}, {540, 1170, 2}, {540, 960, 1}};
    // The short screen comes again after the tall one to show that two rows fold back into one. It
    // also leaves the default size behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UISpace::SetScreenSize(c.w, c.h);
        // The whole list is built before the first pass, so both views are already open while the
        // ship screen is measured; each is closed at the end of its pass.
        for (UpgradeViewBase* v :
             std::initializer_list<UpgradeViewBase*>{UIManager::Open<AircraftUpgradeView>(UILayer::Common),
                                                     UIManager::Open<WeaponUpgradeView>(UILayer::Common)}) {
            Frames(0.6f);
            // One of the two casts is null, and the choices below depend on which one it is.
            auto* aircraft = dynamic_cast<AircraftUpgradeView*>(v);
            auto* weapon = dynamic_cast<WeaponUpgradeView*>(v);
            RectTransform& list =
                aircraft ? aircraft->skinPanel->rectTransform() : weapon->weaponPanel->rectTransform();
            RectTransform& cards =
                aircraft ? aircraft->levelPanel->rectTransform() : weapon->weaponLevelPanel->rectTransform();
            ContentGroup* group =
                aircraft ? aircraft->skinPanel->skinGroup : weapon->weaponPanel->weaponGroup;
            const Rect area = WorldRect(*list.gameObject()->Find("Viewport"));
            int rowsSeen = 0;
            float lastTop = 1e9f;
            for (GameObject* item : group->itemList) {
                if (!item->activeSelf()) continue;
                const Rect r = WorldRect(item->rectTransform());
                // A single row may run on past the side of the viewport, so the side check applies
                // to the two-row layout only. The check for top and bottom applies to both.
                if (c.rows > 1) {
                    EXPECT_TRUE(r.x >= area.x - 0.5f && r.x + r.width <= area.x + area.width + 0.5f)
                        << item->name() << " is cut off at the side";
                }
                EXPECT_TRUE(r.y >= area.y - 0.5f && r.y + r.height <= area.y + area.height + 0.5f)
                    << item->name() << " is cut off at the top or bottom";
                // Counts a new row when a card's top lies more than 1 unit below the last counted
                // top. The start value of 1e9 makes the first card count. This relies on itemList
                // running from the top row down.
                if (r.y + r.height < lastTop - 1) ++rowsSeen, lastTop = r.y + r.height;
            }
            EXPECT_EQ(rowsSeen, c.rows);
            const Rect cardRect = WorldRect(cards);
            // The panels' frames may touch by a few units; the list's cards never reach the upgrade cards.
            EXPECT_GE(WorldRect(list).y, cardRect.y + cardRect.height - 5) << "the list sits above the cards";
            // World units have their origin at the screen centre, so the upper edge of the screen
            // is at half the height.
            EXPECT_LE(WorldRect(*v->gameObject()->Find("Sheet")).y +
                          WorldRect(*v->gameObject()->Find("Sheet")).height,
                      UISpace::height() / 2 + 0.5f)
                << "the sheet stays on the screen";
            v->Close();
        }
    }
}

// Follows two kinds of locked skin: one tied to a level, which only explains itself, and one sold
// for diamonds, which asks first and then charges.
TEST_F(UpgradeScreens, ALockedSkinOnlyHintsAndADiamondSkinIsBoughtOnce) {
    const TableSkin* levelSkin =
        TableSkin::Get([](const TableSkin& r) { return r.unlockType() == "SKIN_LEVEL"; });
    const TableSkin* gem =
        TableSkin::Get([](const TableSkin& r) { return r.unlockType() == "SKIN_DIAMOND"; });
    ASSERT_TRUE(levelSkin && gem);
    AircraftUpgradeView* v = OpenAircraft();
    ContentGroup* group = v->skinPanel->skinGroup;
    SkinItem* locked = ItemOf<SkinItem>(group, levelSkin->id());
    EXPECT_EQ(locked->radioState->index(), 0);
    EXPECT_EQ(locked->unlockText->text, LT::Get(levelSkin->unlockDesID(), levelSkin->value()));
    Tap(locked);
    // The hint travels as an Error event and repeats the text printed on the card.
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get(levelSkin->unlockDesID(), levelSkin->value())});
    EXPECT_FALSE(Shown(UIManager::Find(ChoiceView::StaticType())));
    EXPECT_FALSE(d->IsUnlockSkin(levelSkin->id()));

    errors.clear();
    const float price = static_cast<float>(gem->value());
    // One diamond short, so the question opens but confirming it must fail.
    d->localData().diamond = price - 1;
    Tap(ItemOf<SkinItem>(group, gem->id()));
    auto* choice = static_cast<ChoiceView*>(UIManager::Find(ChoiceView::StaticType()));
    ASSERT_TRUE(Shown(choice));
    EXPECT_EQ(choice->body, LT::Get("SKIN_BUY_CHOICE_BODY_X", gem->value()));
    // Too few diamonds: refused, nothing spent, the question stays.
    choice->OnClickConfirm();
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("EXCHANGE_DIAMOND_NOT_ENOUGH")});
    EXPECT_TRUE(Shown(choice));
    EXPECT_FLOAT_EQ(d->diamond(), price - 1);
    EXPECT_FALSE(d->IsUnlockSkin(gem->id()));

    // Twice the price leaves enough for a second charge, so paying twice would show as a balance
    // of 0 instead of price.
    d->localData().diamond = price * 2;
    choice->OnClickConfirm();
    EXPECT_FLOAT_EQ(d->diamond(), price);
    EXPECT_TRUE(d->IsUnlockSkin(gem->id()));
    // Buying also puts the skin on, with no further tap.
    EXPECT_EQ(d->curUsedSkin(), gem->id());
    EXPECT_FALSE(Shown(choice));
    EXPECT_EQ(ItemOf<SkinItem>(group, gem->id())->radioState->index(), 2);
    // A late second confirm of the same purchase pays nothing more.
    EXPECT_TRUE(SkinItem::BuyWithDiamonds(gem->id()));
    EXPECT_FLOAT_EQ(d->diamond(), price);
}

TEST_F(UpgradeScreens, WeaponsLockUntilTheirLevelAndAreChosenByTap) {
    const auto& weapons = TableWeapon::GetAll();
    ASSERT_GE(weapons.size(), 2u);
    const TableWeapon& open = weapons[0];
    const TableWeapon& later = weapons[1];
    // The test needs a game level that opens the first weapon and not the second, so the two
    // unlock levels must differ.
    ASSERT_LT(open.unlockLevel(), later.unlockLevel());
    d->localData().unlockedGameLevel = open.unlockLevel();
    auto* v = UIManager::Open<WeaponUpgradeView>(UILayer::Common);
    ASSERT_NE(v, nullptr);
    Frames(0.5f);
    WeaponLevelPanel* p = v->weaponLevelPanel;
    // No weapon yet: the cards say when the first weapon comes; the buttons carry no price (no
    // coin), are grey but not red, and do nothing.
    for (ButtonPro* b : {p->powerUpBtn, p->speedUpBtn}) {
        EXPECT_EQ(Label(b), LT::Get("WEAPON_LOCKED"));
        EXPECT_FALSE(CoinIcon(b)->activeSelf());
        EXPECT_TRUE(b->isGrey());
        EXPECT_FALSE(Red(b));
        Tap(b);
    }
    // The text names the level before the unlock level: a weapon with unlock level 5 is announced
    // with 4.
    EXPECT_EQ(p->powerLevelText->text,
              LT::Get("FIRE_POWER") + "\n" + LT::Get("WEAPON_UNLOCK_ON_GAME_LEVEL_X", open.unlockLevel() - 1));
    EXPECT_FLOAT_EQ(p->powerFill->value(), 0);
    EXPECT_FALSE(p->powerTips->gameObject()->activeSelf());
    // The taps in the loop above published no refusal either.
    EXPECT_TRUE(errors.empty());

    ContentGroup* group = v->weaponPanel->weaponGroup;
    WeaponItem* lockedItem = ItemOf<WeaponItem>(group, later.id());
    EXPECT_EQ(lockedItem->radioState->index(), 0);
    EXPECT_EQ(lockedItem->unlockText->text,
              LT::Get("WEAPON_UNLOCK_ON_GAME_LEVEL_X", later.unlockLevel() - 1));
    Tap(lockedItem);
    // Weapon id 0 means none chosen; tapping a locked weapon must leave it so.
    EXPECT_EQ(d->weaponId(), 0);
    EXPECT_EQ(errors.size(), 1u);

    WeaponItem* openItem = ItemOf<WeaponItem>(group, open.id());
    // Reaching the level makes the weapon available but does not choose it, so the state is 1
    // until the tap.
    EXPECT_EQ(openItem->radioState->index(), 1);
    Tap(openItem);
    EXPECT_EQ(d->weaponId(), open.id());
    EXPECT_EQ(openItem->radioState->index(), 2);
    EXPECT_TRUE(openItem->selectedObj->activeSelf());
    EXPECT_EQ(Label(p->powerUpBtn), GameExtension::KMB(d->weaponPowerUpCost()));
    EXPECT_TRUE(p->powerTips->gameObject()->activeSelf());
    EXPECT_EQ(p->powerTips->tipsText->text, LT::Get(open.powerUpTips()));
}

// Two rules can refuse a weapon upgrade. The ship's level is checked ahead of the coins, which
// shows only because the balance is 0 throughout.
TEST_F(UpgradeScreens, AWeaponLevelAtTheShipsLevelIsRefusedByTheRuleNotAsWantOfCoins) {
    const TableWeapon& w = TableWeapon::GetAll().front();
    d->localData().unlockedGameLevel = w.unlockLevel();
    d->localData().weaponId = w.id();
    d->localData().coin = 0;
    auto* v = UIManager::Open<WeaponUpgradeView>(UILayer::Common);
    ASSERT_NE(v, nullptr);
    // Weapon power 1 = ship fire power 1: the weapon may not pass the ship, whatever the coins.
    LogCapture log;
    Tap(v->weaponLevelPanel->powerUpBtn);
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("CANNOT_EXCEED_FIRE_POWER_LEVEL")});
    EXPECT_FALSE(log.Has(LogLevel::Error, "ExchangeView"));
    // Below the ship's level the want of coins is the answer.
    errors.clear();
    // With the ship's speed at 3 and the weapon's at 1 the level rule no longer applies, which
    // leaves the empty balance as the reason.
    d->aircraftLevelData().SetSpeedLevel(d->curUsedSkin(), 3);
    Tap(v->weaponLevelPanel->speedUpBtn);
    EXPECT_EQ(errors, std::vector<std::string>{LT::Get("UPGRADE_LACK_OF_COIN")});
    EXPECT_EQ(d->weaponSpeedLevel(), 1);

    // The tip bubbles start closed, open on their button and close on their own button.
    ButtonTips* tips = v->weaponLevelPanel->powerTips;
    GameObject* bubble = tips->msgFade->gameObject();
    EXPECT_FALSE(bubble->activeSelf());
    tips->OnClickTips();
    // The bubble fades, so its active state is read only after the fade has had time to finish.
    Frames(0.4f);
    EXPECT_TRUE(bubble->activeSelf());
    tips->OnClickTipsClose();
    Frames(0.4f);
    EXPECT_FALSE(bubble->activeSelf());
}

// Opening the coin screen publishes "False" for the level strip and closing it publishes "True";
// the VIP marks and a purchase are checked in between.
TEST_F(UpgradeScreens, CoinScreenShowsVipWhileItLastsAndStepsTheLevelStripBack) {
    auto* v = UIManager::Open<CoinView>(UILayer::Common);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(levelGroup, std::vector<std::string>{"False"});
    EXPECT_FALSE(v->vipRewardText->activeSelf());
    EXPECT_TRUE(v->vipBtn->isGrey());
    // VIP time counts from lastVipTicks, so setting it to the present moment makes it active. The
    // direct write needs the DataChange below to be drawn.
    d->localData().lastVipTicks = now;
    d->DispatchEvent(EventGameData::DataChange);
    EXPECT_TRUE(v->vipRewardText->activeSelf());
    EXPECT_FALSE(v->vipBtn->isGrey());

    const float cost = d->coinValueUpCost();
    // Exactly the price, which must be enough to go from level 1 to 2.
    SetCoins(cost);
    Tap(v->levelPanel->coinValueUpBtn);
    EXPECT_EQ(d->coinValueLevel(), 2);
    EXPECT_EQ(v->levelPanel->coinValueLevelText->text,
              LT::Get("COIN_VALUE") + " " + LT::Get("LEVEL_DOT") + "2");

    // The VIP page opens by name (a missing page is logged, nothing breaks).
    LogCapture log;
    Tap(v->vipBtn);
    EXPECT_TRUE(Shown("VipView") || log.Has(LogLevel::Error, "VipView"));

    v->OnClickClose();
    // Closing takes some frames, so the view is checked only after them.
    Frames(0.6f);
    EXPECT_FALSE(Shown(v));
    EXPECT_EQ(levelGroup, (std::vector<std::string>{"False", "True"}));
}

// Walks the whole chain in order: level 2 unlocks, the tutorial leads to the ship screen, its
// second step buys fire power, and the demo player then closes what is left.
TEST_F(UpgradeScreens, TheUpgradeTutorialPointsAtFirePowerAndTheDemoPlayerClosesTheScreen) {
    auto* main = UIManager::Open<MainView>(UILayer::Common);
    ASSERT_NE(main, nullptr);
    d->localData().unlockedGameLevel = 2;
    // The record was written directly, so the unlock has to be announced by hand; the main screen
    // is then closed and opened again before the tutorial is expected.
    EventBus::Dispatch(EventGameData::Get(EventGameData::UnlockNewLevel));
    UIManager::Close<MainView>();
    UIManager::Open<MainView>(UILayer::Common);
    Frames(1.1f);
    auto* tutorial = static_cast<TutorialView*>(UIManager::Find(TutorialView::StaticType()));
    ASSERT_TRUE(Shown(tutorial));
    ASSERT_NE(tutorial->tappedButton(), nullptr);
    // The base option opens the ship screen, then the tutorial's second step finds its button.
    tutorial->tappedButton()->onClick.Invoke();
    auto* ship = static_cast<AircraftUpgradeView*>(UIManager::Find(AircraftUpgradeView::StaticType()));
    ASSERT_TRUE(Shown(ship));
    ASSERT_NE(AircraftUpgradeView::tutorialPowerUpBtn, nullptr);
    // The ship screen hands its button to the tutorial through a static pointer, which must be the
    // live button of this very view.
    EXPECT_EQ(AircraftUpgradeView::tutorialPowerUpBtn, &ship->levelPanel->firePowerUpBtn->rectTransform());
    EXPECT_EQ(TutorialView::target, AircraftUpgradeView::tutorialPowerUpBtn);
    EXPECT_EQ(TutorialView::titleStr, LT::Get("TUTORIAL_CLICK_UPDATE_POWER"));

    // The tutorial comes first; the ship screen is next in line and its answer closes it.
    EXPECT_EQ(ScreenBot::FrontView(), tutorial);
    // Exactly the price, so the tutorial's tap can buy the level instead of being refused.
    SetCoins(d->firePowerUpCost());
    // Ask for the tapped button again here: the second step points at another button than the
    // first.
    tutorial->tappedButton()->onClick.Invoke();
    EXPECT_EQ(d->firePowerLevel(), 2);
    Frames(0.2f);
    EXPECT_FALSE(Shown(tutorial));
    EXPECT_EQ(ScreenBot::FrontView(), ship);
    // Installed only now, so that the demo player cannot answer the tutorial before the test has.
    ScreenBot* bot = ScreenBot::Install();
    (void)bot;
    // Two seconds of frames give the demo player time to act and the screen time to close.
    Frames(2.0f);
    EXPECT_FALSE(Shown(ship));
    EXPECT_EQ(ScreenBot::FrontView(), nullptr);
}

} // namespace
} // namespace tavrine::test
