// Buttons routed to their views, the sender/receiver relay, radios, list filling and sprite animation.
#include "UiFrameworkFixture.h"
#include "engine/core/ClassRegistration.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/BackgroundMask.h"
#include "ui/ButtonEventReceiver.h"
#include "ui/ButtonEventSender.h"
#include "ui/ButtonPro.h"
#include "ui/ContentGroup.h"
#include "ui/DataBinder.h"
#include "ui/Fade.h"
#include "ui/FadeGroup.h"
#include "ui/GridLayoutGroupAdapter.h"
#include "ui/RadioGroup.h"
#include "ui/RadioObject.h"
#include "ui/RadioRectTransform.h"
#include "ui/ReflectionExtension.h"
#include "ui/SpriteAnimation.h"
#include "ui/TextPro.h"
#include "ui/UIUtil.h"

namespace tavrine {
namespace {

// Sound names in the order the buttons asked for them. The list lives outside the fixture because
// RecordSound is a free function with no fixture to write to, and it outlasts each test, so SetUp
// has to empty it.
std::vector<std::string> sSounds;
// The name comes in as a view, so it is copied into an owned string here; the text behind the view
// may be gone by the time a test compares the list.
void RecordSound(std::string_view name) {
    sSounds.emplace_back(name);
}

// A view whose handlers write down how they were called. A handler is found by a name built from a
// prefix and the button's event: "Buy" leads to OnClickBuy, OnDownBuy and OnUpBuy. The handlers
// differ in their parameters on purpose, covering none, the event id, and a pair that no button
// can supply.
class ShopView : public ViewBase {
    TAVRINE_TYPE(ShopView)

public:
    std::vector<std::string> calls;

protected:
    void OnClickClose() { calls.push_back("Close"); }
    void OnClickBuy(int id) { calls.push_back("Buy " + std::to_string(id)); }
    void OnDownBuy(int id) { calls.push_back("Down " + std::to_string(id)); }
    void OnUpBuy() { calls.push_back("Up"); }
    void OnClickPair(int, int) { calls.push_back("Pair"); }
};

// Registration runs inside the initialiser of a local static, so it happens once, on the first
// call, and later calls return the same TypeInfo. The handlers are protected, which works because
// their addresses are taken inside a member of the class.
const TypeInfo& ShopView::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<ShopView, Component>("Tavrine.Test.ShopView", &ViewBase::StaticType())
                             .Method("OnClickClose", &ShopView::OnClickClose)
                             .Method("OnUpBuy", &ShopView::OnUpBuy);
        // Handlers with parameters go through ReflectionExtension rather than the builder chain
        // above, which is why the TypeInfo is first kept in a reference. A handler left out here
        // could not be found by its name.
        ReflectionExtension::Method(info, "OnClickBuy", &ShopView::OnClickBuy);
        ReflectionExtension::Method(info, "OnDownBuy", &ShopView::OnDownBuy);
        // Registered although it takes two arguments: the Odd button has to find this method and
        // still leave it uncalled, which is a different case from a missing method.
        ReflectionExtension::Method(info, "OnClickPair", &ShopView::OnClickPair);
        return info;
    }();
    return t;
}

// A list item: fills itself from its number and keeps a reference to its own label.
class ShopItem : public Component {
    TAVRINE_TYPE(ShopItem)

public:
    // Filled from the template's "label" reference. It may be null, in which case SetData still
    // stores the number.
    Text* label = nullptr;
    // Starts at -1, a number none of the test lists contain, so an item that was not filled stands
    // out.
    int value = -1;
    // Also registered by name, which lets ContentGroup fill an item when the caller passes no
    // callback of its own.
    void SetData(int v) {
        value = v;
        if (label) label->text = std::to_string(v);
    }
};

// The label is registered as a reference and not as a plain value. That lets the template name it
// by path, and lets a copied item end up with the label inside the copy.
const TypeInfo& ShopItem::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<ShopItem, Component>("Tavrine.Test.ShopItem", &Component::StaticType())
                             .Reference("label", &ShopItem::label);
        ReflectionExtension::Method(info, "SetData", &ShopItem::SetData);
        return info;
    }();
    return t;
}

// A receiver that is not a view, for the sender tests. It counts calls instead of setting a flag,
// so a handler attached twice would show up as a wrong number.
class Counter : public ButtonEventReceiver {
    TAVRINE_TYPE(Counter)

public:
    int buys = 0;
    void OnClickBuy() { ++buys; }
};

const TypeInfo& Counter::StaticType() {
    static TypeInfo& t =
        RegisterClass<Counter, Component>("Tavrine.Test.Counter", &ButtonEventReceiver::StaticType())
            .Method("OnClickBuy", &Counter::OnClickBuy);
    return t;
}

// The tree shared by the tests below. Buy has an id and press/release events, Close sits one level
// deeper and names its own sound, and Odd asks for the two-argument handler. List uses its own
// child as the item to copy, and Switch has a null third slot. Changing a name, id or position
// here changes what the tests expect.
const char* kShopView = R"({"name": "ShopView", "components": [{"type": "Tavrine.Test.ShopView"}],
  "children": [
    {"name": "Buy", "components": [
      {"type": "Tavrine.Image"}, {"type": "Tavrine.Button"},
      {"type": "Tavrine.ButtonPro", "fields": {"clickEvent": "Buy", "clickEventID": 7, "downUpEvent": true,
        "targetImage": {"$ref": "Buy"}, "targetText": {"$ref": "Buy/Label"}}}],
     "children": [{"name": "Label", "components": [{"type": "Tavrine.Text", "fields": {"color": [0, 1, 0, 1]}}]}]},
    {"name": "Panel", "children": [
      {"name": "Close", "components": [{"type": "Tavrine.Button"},
        {"type": "Tavrine.ButtonPro", "fields": {"clickEvent": "Close", "sound": "pop"}}]}]},
    {"name": "Odd", "components": [{"type": "Tavrine.Button"},
      {"type": "Tavrine.ButtonPro", "fields": {"clickEvent": "Pair"}}]},
    {"name": "List", "components": [{"type": "Tavrine.ContentGroup", "fields": {"template": {"$ref": "List/Item"}}}],
     "children": [{"name": "Item", "rect": {"pos": [0, -40]},
       "components": [{"type": "Tavrine.Test.ShopItem", "fields": {"label": {"$ref": "List/Item/Label"}}}],
       "children": [{"name": "Label", "components": [{"type": "Tavrine.Text"}]}]}]},
    {"name": "Switch", "components": [{"type": "Tavrine.RadioObject",
       "fields": {"radioIndex": 1, "gameObjects": [{"$ref": "On"}, {"$ref": "Off"}, null]}}],
     "children": [{"name": "On"}, {"name": "Off"}]}
  ]})";

// Opens a fresh ShopView for each test, so call lists, item lists and radio states start from the
// template.
class uiframework_Widgets : public test::UiFrameworkTest {
protected:
    ShopView* view = nullptr;
    // The order matters: the types and the view's text must be in place before Open, because the
    // template refers to the test classes by their registered names.
    void SetUp() override {
        UiFrameworkTest::SetUp();
        // Calling StaticType is what registers a class, and ShopItem appears in the template
        // merely as a string. The pointers themselves are not needed, hence the cast to void.
        for (auto* t : {&ShopView::StaticType(), &ShopItem::StaticType(), &Counter::StaticType()})
            (void)t;
        views["ShopView"] = kShopView;
        sSounds.clear();
        ButtonPro::SetSoundPlayer(&RecordSound);
        view = UIManager::Open<ShopView>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // view without checking it again.
        ASSERT_NE(view, nullptr);
    }
    // The sound player is static state of ButtonPro and would otherwise stay installed for tests
    // outside this fixture.
    void TearDown() override {
        ButtonPro::SetSoundPlayer(nullptr);
        UiFrameworkTest::TearDown();
    }
    // Calls the button's click handler directly, without hit testing, so position and overlap play
    // no part. The object must carry a Button.
    static void Click(GameObject* g) {
        PointerEventData e;
        g->GetComponent<Button>()->OnPointerClick(e);
    }
    // Paths count from the view's root object, as in "Panel/Close".
    GameObject* Find(const char* path) { return view->gameObject()->Find(path); }
};

TEST_F(uiframework_Widgets, ButtonProCallsItsViewsMethodWithOrWithoutTheEventId) {
    // The handler takes an int, so the template's clickEventID arrives and the entry reads "Buy
    // 7". OnClickClose takes nothing and is called without an id.
    Click(Find("Buy"));
    Click(Find("Panel/Close")); // nested: the view is found above the panel
    Click(Find("Odd"));         // a two-argument method is not called
    EXPECT_EQ(view->calls, (std::vector<std::string>{"Buy 7", "Close"}));
    // Three sounds for two recorded calls: the sound does not depend on a handler being run. Close
    // plays the "pop" from its template, while the other two name no sound and get
    // "button_normal".
    EXPECT_EQ(sSounds, (std::vector<std::string>{"button_normal", "pop", "button_normal"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(uiframework_Widgets, AGreyButtonProStillRoutesItsClickButSilently) {
    auto* buy = Find("Buy")->GetComponent<ButtonPro>();
    buy->SetBtnGrey(true);
    EXPECT_TRUE(buy->isGrey());
    // The greyed image is the template's targetImage, which here points back at the Buy object
    // itself.
    EXPECT_TRUE(Find("Buy")->GetComponent<Image>()->grey());
    Click(Find("Buy"));
    EXPECT_EQ(view->calls, std::vector<std::string>{"Buy 7"});
    EXPECT_TRUE(sSounds.empty());
    buy->SetBtnGrey(false);
    EXPECT_FALSE(Find("Buy")->GetComponent<Image>()->grey());
}

TEST_F(uiframework_Widgets, ButtonProRoutesPressAndReleaseThroughItsListener) {
    // The template lists no listener on Buy. It is there because downUpEvent is set, and Close,
    // which lacks that setting, is checked below to have none.
    auto* listener = Find("Buy")->GetComponent<UIEventListener>();
    ASSERT_NE(listener, nullptr);
    PointerEventData e;
    listener->OnPointerDown(e);
    listener->OnPointerUp(e);
    // The same argument rule as for clicks: OnDownBuy takes an int and gets 7, OnUpBuy takes
    // nothing.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"Down 7", "Up"}));
    EXPECT_EQ(Find("Panel/Close")->GetComponent<UIEventListener>(), nullptr);
}

TEST_F(uiframework_Widgets, ButtonProRedLabelReturnsToItsOwnColour) {
    auto* buy = Find("Buy")->GetComponent<ButtonPro>();
    Text* label = Find("Buy/Label")->GetComponent<Text>();
    buy->SetData("120", false, true);
    EXPECT_EQ(label->text, "120");
    EXPECT_EQ(label->color, UIUtil::RED_COLOR);
    // The label has to return to the green (0, 1, 0, 1) of its template and not to some fixed
    // default, so the button must remember the colour from before it turned red.
    buy->SetTextRed(false);
    EXPECT_EQ(label->color, (Color{0, 1, 0, 1}));
    buy->Set4LevelUp(1500, false); // no player data: no coins, so it cannot be paid
    // Amounts are shortened for display: 1500 / 1000 gives "1.5K".
    EXPECT_EQ(label->text, "1.5K");
    EXPECT_TRUE(buy->isGrey());
    EXPECT_EQ(label->color, UIUtil::RED_COLOR);
}

TEST_F(uiframework_Widgets, SendersPassClicksToTheNearestReceiverAndLogAMissingMethod) {
    GameObject* box = GameObject::Create("Box");
    auto* counter = box->AddComponent<Counter>();
    GameObject* button = GameObject::Create("BuyButton", box);
    // Inactive while it is put together, so that the sender is first enabled with its Button and
    // event name already in place. Enabling is the moment it looks up the receiver on the parent.
    button->SetActive(false);
    button->AddComponent<Button>();
    auto* sender = button->AddComponent<ButtonEventSender>();
    sender->eventName = "Buy";
    button->SetActive(true);
    EXPECT_EQ(sender->receiver, counter);
    Click(button);
    EXPECT_EQ(counter->buys, 1);
    // Disabled senders let go of their button, so re-enabling does not double the handler.
    button->SetActive(false);
    button->SetActive(true);
    Click(button);
    // One more click, one more call. A handler left over from the first enabling would make this
    // 3.
    EXPECT_EQ(counter->buys, 2);
    // Changed while the sender is enabled: the method name is built at the click, from the prefix
    // "OnClick" and the current event name.
    sender->eventName = "Sell";
    Click(button);
    EXPECT_EQ(errors, std::vector<std::string>{"Counter no Method named OnClickSell."});
}

TEST_F(uiframework_Widgets, ContentGroupReusesItsItemsAndHidesTheOnesItDoesNotNeed) {
    auto* list = Find("List")->GetComponent<ContentGroup>();
    // The item to copy is hidden as soon as the view exists, before the list has been given data.
    EXPECT_FALSE(Find("List/Item")->activeSelf());
    std::vector<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
    list->SetData(eight);
    ASSERT_EQ(list->itemList.size(), 8u);
    // A copy of the pointers, kept to prove later that the same objects are used again and not
    // replaced by equal ones.
    std::vector<GameObject*> made = list->itemList;
    for (int i = 0; i < 8; ++i) {
        GameObject* item = made[i];
        EXPECT_EQ(item->name(), "Item");
        EXPECT_EQ(item->parent(), list->gameObject());
        // List has no layout component, so each copy stays at the template's own position and all
        // eight overlap.
        EXPECT_EQ(item->rectTransform().anchoredPosition, (Vector2{0, -40}));
        auto* data = item->GetComponent<ShopItem>();
        // No callback was passed, so the number arrived through the item's registered SetData.
        // Item 0 holds 1 and item 7 holds 8.
        EXPECT_EQ(data->value, i + 1);
        // The copy's reference points at its own label, not the template's.
        ASSERT_NE(data->label, nullptr);
        EXPECT_EQ(data->label->gameObject()->parent(), item);
        EXPECT_EQ(data->label->text, std::to_string(i + 1));
    }
    std::vector<int> five{10, 20, 30, 40, 50};
    std::vector<int> seen;
    // With a callback, filling the item is left to the caller, who receives the index, the item
    // and the element.
    list->SetData(five, [&](int index, GameObject* item, int d) {
        seen.push_back(index);
        item->GetComponent<ShopItem>()->SetData(d);
    });
    // Five elements leave the list eight items long. Items 0 to 4 are shown and 5 to 7 are hidden
    // but kept, so itemList.size() is not the number of visible rows.
    EXPECT_EQ(list->itemList, made);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(made[i]->activeSelf(), i < 5) << i;
    EXPECT_EQ(made[4]->GetComponent<ShopItem>()->value, 50);
    // The element type is spelled out because nullptr gives the compiler nothing to deduce it
    // from. Null data counts as an empty list: the items are hidden, not destroyed.
    list->SetData<int>(nullptr);
    for (GameObject* item : made)
        EXPECT_FALSE(item->activeSelf());
    list->SetData(eight);
    EXPECT_EQ(list->itemList, made);
    EXPECT_TRUE(made[7]->activeSelf());
    EXPECT_TRUE(errors.empty());
}

TEST_F(uiframework_Widgets, ContentGroupLogsWhenItsTemplateCannotBeCopied) {
    GameObject* loose = GameObject::Create("Loose");
    auto* list = loose->AddComponent<ContentGroup>();
    // This row is built in code and does not come from a template text, unlike List/Item above.
    list->itemTemplate = GameObject::Create("Row", loose);
    list->SetData(std::vector<int>{1, 2});
    EXPECT_TRUE(list->itemList.empty());
    // Two elements but one message: the failure is reported once for the whole fill, not once per
    // item.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(uiframework_Widgets, RadiosShowTheChosenStateAndCountTheirOptions) {
    // From the template: index 1 applied at creation, slots found from the switch itself.
    auto* sw = Find("Switch")->GetComponent<RadioObject>();
    EXPECT_FALSE(Find("Switch/On")->activeSelf());
    EXPECT_TRUE(Find("Switch/Off")->activeSelf());
    // The null slot counts as an option, which keeps the indices in step with the template's list.
    EXPECT_EQ(sw->GetOptionCount(), 3);
    sw->Radio(true);
    EXPECT_TRUE(Find("Switch/Off")->activeSelf());
    // The bool form maps false to slot 0 and true to slot 1, so On is the "false" object here.
    sw->Radio(false);
    EXPECT_TRUE(Find("Switch/On")->activeSelf());
    EXPECT_FALSE(Find("Switch/Off")->activeSelf());
    sw->Radio(2); // the empty slot: every other object is hidden
    EXPECT_FALSE(Find("Switch/On")->activeSelf());
    EXPECT_EQ(sw->index(), 2);

    // An object in two slots stays shown when either is chosen.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* shared = GameObject::Create("Shared")->AddComponent<RadioObject>();
    shared->gameObjects = {a, b, a};
    shared->Radio(2);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    GameObject* r = GameObject::Create("Rect");
    auto* rect = r->AddComponent<RadioRectTransform>();
    // With neither property switched on there is nothing to choose from, so the count is 0.
    EXPECT_EQ(rect->GetOptionCount(), 0);
    rect->useAnchorPos = true;
    rect->useSizeDelta = true;
    rect->anchorPosition = {{0, 0}, {10, 20}, {30, 40}};
    rect->sizeDelta = {{50, 50}, {80, 90}};
    // Three positions and two sizes give two options: the count follows the shorter list in use,
    // the range in which both properties have a value.
    EXPECT_EQ(rect->GetOptionCount(), 2);
    rect->Radio(1);
    EXPECT_EQ(r->rectTransform().anchoredPosition, (Vector2{10, 20}));
    EXPECT_EQ(r->rectTransform().sizeDelta, (Vector2{80, 90}));
    rect->Radio(2); // beyond the sizes: only the position moves
    EXPECT_EQ(r->rectTransform().anchoredPosition, (Vector2{30, 40}));
    EXPECT_EQ(r->rectTransform().sizeDelta, (Vector2{80, 90}));

    auto* group = GameObject::Create("Group")->AddComponent<RadioGroup>();
    EXPECT_EQ(group->GetOptionCount(), 0);
    group->radios = {shared, rect};
    EXPECT_EQ(group->GetOptionCount(), 2);
    // The index is handed on to both members: slot 1 of the shared switch shows b, and the
    // rectangle returns to its second position.
    group->Radio(1);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(r->rectTransform().anchoredPosition, (Vector2{10, 20}));
}

// Makes a 24 x 32 sprite the first time a name is asked for and returns that same one afterwards.
// Map entries do not move when others are added, so pointers handed out earlier stay valid. The
// std::less<> comparison lets find take the view without building a string.
const Sprite* FakeSprite(std::string_view name) {
    static std::map<std::string, Sprite, std::less<>> sSprites;
    auto it = sSprites.find(name);
    if (it == sSprites.end()) {
        Sprite s;
        s.name = std::string(name);
        s.rect = {0, 0, 24, 32};
        it = sSprites.emplace(std::string(name), s).first;
    }
    return &it->second;
}

TEST_F(uiframework_Widgets, ANonLoopingSpriteAnimationHidesItselfAfterItsLastSprite) {
    Image::SetSpriteResolver(&FakeSprite);
    // Three sprites of 1/30 s each last 0.1 s in total. At 1/30 s per frame the third frame
    // reaches it, at 1/60 s the sixth, so the object is still shown after 2 and 5 frames. Running
    // both rates shows that time is counted, not frames.
    struct Case {
        double dt;
        int framesShown; // frames after which it is still shown; one more hides it
    } cases[] = {{1.0 / 30, 2}, {1.0 / 60, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        GameObject* g = GameObject::Create("Spark");
        // Kept inactive until the sprites and the loop setting are in place, because the animation
        // starts when it is enabled.
        g->SetActive(false);
        Image* image = g->AddComponent<Image>();
        auto* anim = g->AddComponent<SpriteAnimation>();
        anim->sprites = {"spark_0", "spark_1", "spark_2"};
        anim->loop = false;
        g->SetActive(true);
        // The first sprite is set on enabling, before a frame has run, and the rectangle takes the
        // sprite's size of 24 x 32.
        EXPECT_EQ(image->spriteName(), "spark_0");
        EXPECT_EQ(g->rectTransform().sizeDelta, (Vector2{24, 32}));
        test::RunFrames(c.framesShown, c.dt);
        EXPECT_TRUE(g->activeSelf());
        EXPECT_EQ(image->spriteName(), "spark_2");
        test::RunFrame(c.dt); // 0.1 s after it was enabled
        EXPECT_FALSE(g->activeSelf());
        // Restart has to show the object again as well as rewind, since the animation had hidden
        // it.
        anim->Restart();
        EXPECT_TRUE(g->activeSelf());
        EXPECT_EQ(image->spriteName(), "spark_0");
        GameObject::Destroy(g);
    }
    // Looping wraps to the first sprite.
    GameObject* g = GameObject::Create("Loop");
    g->AddComponent<Image>();
    auto* anim = g->AddComponent<SpriteAnimation>();
    anim->sprites = {"a", "b"};
    // Loop keeps its default here. Two frames of 1/30 s go from "a" to "b" and back to "a", so the
    // index is 0 again.
    test::RunFrames(2, 1.0 / 30);
    EXPECT_EQ(anim->index(), 0);
    EXPECT_TRUE(g->activeSelf());
    // The resolver is static state of Image and would otherwise carry over into later tests.
    Image::SetSpriteResolver(nullptr);
}

TEST_F(uiframework_Widgets, EveryWidgetTakesItsSettingsByNameFromATemplate) {
    // One object with many widgets, to check that their registered names and fields match what
    // templates write. Enums are written by name, such as "OutBack" or "ItemSize", or as a number,
    // such as bindType 0. Vectors are arrays, and a colour may be an array or a hex string.
    auto prefab = Prefab::FromText(R"({"name": "All", "components": [
      {"type": "Tavrine.DataBinder", "fields": {"bindName": "player", "bindPath": "level", "format": "Lv.{0}",
                                                "validateType": "WhenEnabled", "bindType": 0}},
      {"type": "Tavrine.Text", "fields": {"fontSize": 48}},
      {"type": "Tavrine.TextPro", "fields": {"LTKey": "NO_SUCH_KEY", "args": ["a", 2]}},
      {"type": "Tavrine.BackgroundMask", "fields": {"color": "#10203040", "closePanel": false}},
      {"type": "Tavrine.FadeScale", "fields": {"from": [0.5, 0.5, 1], "fadeInMethod": "OutBack", "fadeInDuration": 0.3}},
      {"type": "Tavrine.FadeColor", "fields": {"to": [1, 0, 0, 1], "outSetInactive": false}},
      {"type": "Tavrine.FadeGroup", "fields": {"alwaysFindFades": false}},
      {"type": "Tavrine.SpriteAnimation", "fields": {"sprites": ["a", "b"], "loop": false, "interval": 0.05}},
      {"type": "Tavrine.RadioRectTransform", "fields": {"useSizeDelta": true, "sizeDelta": [[1, 2], [3, 4]]}},
      {"type": "Tavrine.GridLayoutGroup"},
      {"type": "Tavrine.GridLayoutGroupAdapter", "fields": {"adapterType": "ItemSize", "fitWidth": true,
                                                            "fitSizeDivCount": 4, "sizeOffset": [-20, 0]}},
      {"type": "Tavrine.ButtonEventSender", "fields": {"prefix": "OnTap", "eventName": "Go"}},
      {"type": "Tavrine.Rotate", "fields": {"angle_y": 5}},
      {"type": "Tavrine.BackgroundBehaviour", "fields": {"speed": 0.2}},
      {"type": "Tavrine.TweenTrigger", "fields": {"triggerOnEnable": true}},
      {"type": "Tavrine.HyperLink"}]})",
                                   "All");
    ASSERT_NE(prefab, nullptr);
    GameObject* g = prefab->Instantiate(nullptr);
    ASSERT_NE(g, nullptr);
    auto* binder = g->GetComponent<DataBinder>();
    EXPECT_EQ(binder->format(), "Lv.{0}");
    EXPECT_EQ(binder->validateType(), DataBinder::ValidateType::WhenEnabled);
    EXPECT_EQ(g->GetComponent<FadeScale>()->fadeInMethod, Ease::OutBack);
    // The template leaves "to" out, so this is the widget's own default.
    EXPECT_EQ(g->GetComponent<FadeScale>()->to, (Vector3{1, 1, 1}));
    EXPECT_EQ(g->GetComponent<SpriteAnimation>()->interval, 0.05f);
    EXPECT_EQ(g->GetComponent<RadioRectTransform>()->GetOptionCount(), 2);
    EXPECT_EQ(g->GetComponent<ButtonEventSender>()->prefix, "OnTap");
    // TextPro sizes the text to fit up to the font size it was given.
    Text* text = g->GetComponent<Text>();
    EXPECT_TRUE(text->bestFit);
    EXPECT_EQ(text->minSize, 10);
    EXPECT_EQ(text->maxSize, 48);
    // The text is put in place during a frame, not on creation. A key with no entry is shown in
    // square brackets, which makes a missing translation visible on screen.
    test::RunFrame();
    EXPECT_EQ(text->text, "[NO_SUCH_KEY]");
    // The grid cell is a quarter of the grid's width less the offset.
    g->rectTransform().sizeDelta = {420, 100};
    auto* adapter = g->GetComponent<GridLayoutGroupAdapter>();
    // Called directly so that no frame has to run: (420 - 20) / 4 = 100.
    adapter->Adapt();
    EXPECT_FLOAT_EQ(g->GetComponent<GridLayoutGroup>()->cellSize.x, 100);
}

TEST_F(uiframework_Widgets, ATextProWithoutAKeyKeepsItsText) {
    GameObject* g = GameObject::Create("Title");
    // Inactive during assembly, so the text is already there when TextPro is enabled and could
    // overwrite it.
    g->SetActive(false);
    g->AddComponent<Text>()->text = "Tavrine";
    auto* pro = g->AddComponent<TextPro>();
    g->SetActive(true);
    test::RunFrames(2);
    EXPECT_EQ(g->GetComponent<Text>()->text, "Tavrine");
    pro->SetKey("MISSING_X", {"3"});
    test::RunFrame();
    EXPECT_EQ(g->GetComponent<Text>()->text, "[MISSING_X]");
}

TEST_F(uiframework_Widgets, TheGridTakesAsManyColumnsAsFitItsParent) {
    GameObject* parent = GameObject::Create("Scroll");
    parent->rectTransform().sizeDelta = {1000, 600};
    GameObject* g = GameObject::Create("Grid", parent);
    g->SetActive(false);
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 150};
    grid->spacing = {20, 10};
    // Padding takes 30 + 30 = 60 off the width. One spacing is added back in the sums below
    // because n columns have n - 1 gaps between them.
    grid->paddingLeft = grid->paddingRight = 30;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->AddComponent<GridLayoutGroupAdapter>();
    g->SetActive(true);
    test::RunFrame();
    EXPECT_EQ(grid->constraintCount, 4); // (1000 + 20 - 60) / 220 = 4.36
    // (1200 + 20 - 60) / 220 = 5.27, rounded down to 5. The adapter picks up the parent's new size
    // on the next frame without being told.
    parent->rectTransform().sizeDelta = {1200, 600};
    test::RunFrame();
    EXPECT_EQ(grid->constraintCount, 5);
    parent->rectTransform().sizeDelta = {100, 600};
    test::RunFrame();
    // (100 + 20 - 60) / 220 = 0.27 would round down to 0, so the result is raised to 1.
    EXPECT_EQ(grid->constraintCount, 1); // never zero columns
    // With a fixed row count the height decides instead of the width, and one row takes 150 + 10 =
    // 160.
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    parent->rectTransform().sizeDelta = {100, 500};
    test::RunFrame();
    EXPECT_EQ(grid->constraintCount, 3); // (500 + 10) / 160
}

} // namespace
} // namespace tavrine
