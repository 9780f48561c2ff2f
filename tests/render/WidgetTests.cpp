/*
 * Drives UI widgets with simulated pointer, key and text input and checks the state they end up
 * in: tints, values, anchors, positions, text and listener calls. Each test builds its objects in
 * code, attaches the widget component, then sends input through the static EventSystem or calls
 * the widget directly. Frames are run by hand, so a check made straight after an event sees what
 * the event itself did, and one made after RunFrame also sees per-frame work. UI coordinates here
 * grow upwards, so a larger y is higher on the screen.
 */
#include "RenderFixture.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace tavrine;
using test::RenderFixture;

class Widgets : public RenderFixture {
protected:
    // Press and release land on the same point with no frame run between them. Tests that need to
    // look at the held state send the two events themselves.
    static void Tap(Vector2 p) {
        EventSystem::PointerDown(-1, p);
        EventSystem::PointerUp(-1, p);
    }
};

TEST_F(Widgets, ButtonsClickOnlyWhileInteractableAndTintTheirGraphic) {
    GameObject* g = Box("Button", nullptr, {300, 300}, {200, 100});
    auto* button = g->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    test::RunFrame();
    // The press is held here so that the pressed tint can be read before the release. The click is
    // counted once the release has come, at the same point.
    EventSystem::PointerDown(-1, {300, 300});
    EXPECT_EQ(g->GetComponent<Image>()->tint, button->pressedColor);
    EventSystem::PointerUp(-1, {300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g->GetComponent<Image>()->tint, button->normalColor);

    button->interactable = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    // The disabled tint is read only after a frame has run, while the pressed and normal tints
    // above are read straight after their events.
    test::RunFrame();
    EXPECT_EQ(g->GetComponent<Image>()->tint, button->disabledColor);

    // A group above that is not interactable has the same effect.
    button->interactable = true;
    GameObject* panel = Box("Panel", nullptr, {300, 300}, {400, 400}, Color::Clear());
    g->SetParent(panel);
    g->rectTransform().anchoredPosition = {0, 0}; // the parent sits where the button was
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    // The button's own flag is true again here, so the answer has to come from the group on its
    // parent, and it holds without a frame being run.
    EXPECT_FALSE(button->IsInteractable());
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({300, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, SlidersClampFollowThePointerAndStretchTheirFill) {
    GameObject* g = Box("Slider", nullptr, {540, 300}, {400, 40});
    GameObject* fill = GameObject::Create("Fill", g);
    auto& fr = fill->rectTransform();
    // The fill starts with no width, as both x anchors are 0 and sizeDelta is zero. Its width then
    // comes entirely from anchorMax.x, which the slider moves to its value.
    fr.anchorMin = {0, 0};
    fr.anchorMax = {0, 1};
    fr.sizeDelta = {0, 0};
    auto* slider = g->AddComponent<Slider>();
    slider->fillRect = &fr;
    float last = -1;
    slider->onValueChanged.AddListener([&](float v) { last = v; });
    // The listener must receive the clamped value 1, not the 2 that was asked for. Starting last
    // at -1, outside the range, makes a missed call show.
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(last, 1);
    slider->SetValue(-1);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The slider spans x 340 to 740, so a press at 640 is 300 / 400 = 0.75. The move to 390 below
    // gives 50 / 400 = 0.125.
    EventSystem::PointerDown(-1, {540 + 100, 300}); // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(fr.anchorMax.x, 0.75f, 1e-3f);
    EventSystem::PointerMove(-1, {540 - 150, 300});
    EXPECT_NEAR(slider->value(), 0.125f, 1e-3f);
    EventSystem::PointerUp(-1, {540 - 150, 300});
    // The range is widened first, or 3.6 would be clamped to 1. Rounding then gives 4, where
    // cutting off the fraction would give 3.
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(Widgets, ScrollViewsFollowTheDragStretchPastTheEndAndSpringBack) {
    GameObject* view = Box("View", nullptr, {540, 960}, {400, 400}, Color::Clear());
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view);
    auto& cr = content->rectTransform();
    // Content is pinned to the view's top edge by its anchors and pivot, so anchoredPosition.y is
    // how far it has been scrolled up: 0 at the top, 1000 - 400 = 600 at the bottom.
    cr.anchorMin = {0, 1};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, 1000};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = &cr;
    // Without inertia, the only movement left after the release is the spring back to the end.
    scroll->inertia = false;
    test::RunFrame();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);

    EventSystem::PointerDown(-1, {540, 900});
    EventSystem::PointerMove(-1, {540, 950});
    EventSystem::PointerMove(-1, {540, 1200});
    EXPECT_NEAR(cr.anchoredPosition.y, 300, 0.5f); // content follows the finger
    EventSystem::PointerMove(-1, {540, 1900});     // far past the bottom end (600 of travel)
    EXPECT_GT(cr.anchoredPosition.y, 600);
    EXPECT_LT(cr.anchoredPosition.y, 600 + 400); // rubber band: less than the finger's 1000
    EventSystem::PointerUp(-1, {540, 1900});
    test::RunFrames(120);
    EXPECT_NEAR(cr.anchoredPosition.y, 600, 1);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f);
    // Normalized y runs from 1 at the top to 0 at the bottom, so 0.5 is (1 - 0.5) * 600 = 300.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(cr.anchoredPosition.y, 300, 0.5f);
}

TEST_F(Widgets, GridsPlaceActiveChildrenRowByRow) {
    GameObject* g = GameObject::Create("Grid");
    g->rectTransform().sizeDelta = {500, 500};
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->paddingLeft = 5;
    grid->paddingTop = 7;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->fitHeight = true;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 5; ++i)
        kids.push_back(GameObject::Create("C" + std::to_string(i), g));
    // An inactive child takes no cell: the four left fill two rows of two, and kids[2] moves up
    // into the second column of the first row.
    kids[1]->SetActive(false);
    test::RunFrame();
    EXPECT_EQ(grid->columns(), 2);
    EXPECT_EQ(grid->rows(), 2);
    // Pivot-centred cells from the top-left corner: x = 5 + col * 110 + 50, y = -(7 + row * 70 + 25).
    EXPECT_EQ(kids[0]->rectTransform().anchoredPosition, Vector2(55, -32));
    EXPECT_EQ(kids[2]->rectTransform().anchoredPosition, Vector2(165, -32));
    EXPECT_EQ(kids[3]->rectTransform().anchoredPosition, Vector2(55, -102));
    EXPECT_EQ(kids[4]->rectTransform().anchoredPosition, Vector2(165, -102));
    // fitHeight replaces the 500 set above with the top padding, two rows and the gap between
    // them, 127 in all.
    EXPECT_FLOAT_EQ(g->rectTransform().rect().height, 7 + 50 + 20 + 50);
}

TEST_F(Widgets, InputFieldsTakeTypedTextWithinTheirRules) {
    GameObject* g = Box("Field", nullptr, {300, 300}, {400, 80});
    auto* field = g->AddComponent<InputField>();
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    field->OnTextInput("ab"); // not editing yet: ignored
    EXPECT_EQ(field->text(), "");
    Tap({300, 300});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::selected(), g);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // One character of one byte and one of three in UTF-8, so a limit or a backspace that counted
    // bytes would give a different result below.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "p病");
    EventSystem::HandleEvent(e);
    field->OnTextInput("xyz");
    EXPECT_EQ(field->text(), "p病xy"); // four characters
    field->OnKeyDown(SDLK_BACKSPACE);
    field->OnKeyDown(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "p病");
    field->OnKeyDown(SDLK_BACKSPACE); // a whole character, not a byte of it
    EXPECT_EQ(field->text(), "p");
    Tap({900, 900}); // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "p");

    field->contentType = InputField::ContentType::IntegerNumber;
    // The letter is dropped and the leading minus kept. The result is exactly four characters, so
    // it still fits the limit set earlier.
    field->SetText("-12a3");
    EXPECT_EQ(field->text(), "-123");
}

TEST_F(Widgets, DropdownsOpenAListAndChooseFromIt) {
    GameObject* g = Box("Choice", nullptr, {540, 1200}, {400, 100});
    auto* dd = g->AddComponent<Dropdown>();
    dd->options = {"English", "中文", "Español"};
    dd->itemHeight = 100;
    int chosen = -1;
    dd->onValueChanged.AddListener([&](int v) { chosen = v; });
    test::RunFrame();
    Tap({540, 1200});
    ASSERT_TRUE(dd->isExpanded());
    // The list hangs below the widget: 12 units of padding, then items of 100.
    Tap({540, 1200 - 50 - 8 - 12 - 100 - 50}); // the second item
    // The tap is at y 980. Items start at 1130, so the second covers 1030 down to 930, and its
    // index counted from zero is 1.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(dd->value(), 1);
    EXPECT_FALSE(dd->isExpanded());
    test::RunFrame();
    Tap({540, 1200});
    ASSERT_TRUE(dd->isExpanded());
    Tap({100, 100}); // outside: closes without a choice
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value(), 1);
}
