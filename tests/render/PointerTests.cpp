/*
 * Drives EventSystem with presses, moves and releases at UI points and checks which object
 * receives which event, and in what order. Handlers append one line per event to a shared log, and
 * most tests compare that log, or its first entry, with the expected sequence. The log is static,
 * so it carries over from test to test unless it is cleared; set-up clears it, and a test with
 * several steps clears it between them. Later tests cover raw SDL events and the listener
 * component, which reports through a callback instead of the log.
 */
#include "RenderFixture.h"

#include "engine/core/ClassRegistration.h"
#include "engine/input/UIEventListener.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectMask2D.h"

#include <string>
#include <vector>

using namespace tavrine;
using test::RenderFixture;

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> sLog;
    return sLog;
}

// Writes "<object>:<event>:<pointer id>" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
    TAVRINE_TYPE(Recorder)

public:
    void Note(const char* what, const PointerEventData& e) {
        Log().push_back(name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override {
        // Repeats are dropped while the last log entry is the same drag, so the log doesn't depend
        // on how many moves a drag took. A drag by another pointer or object in between is logged,
        // and so is the next one after it.
        if (Log().empty() || Log().back() != name() + ":drag:" + std::to_string(e.pointerId)) Note("drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    void OnDrop(PointerEventData& e) override { Note("drop", e); }
};

const TypeInfo& Recorder::StaticType() {
    // The static reference makes registration run once, on the first call; later calls return the
    // same TypeInfo.
    static TypeInfo& t =
        RegisterClass<Recorder, Component>("Tavrine.Test.Recorder", &Component::StaticType());
    return t;
}

using Events = std::vector<std::string>;

} // namespace

class Pointers : public RenderFixture {
protected:
    void SetUp() override {
        // The base goes first, because it resets the world and cancels pointers left from an
        // earlier test.
        RenderFixture::SetUp();
        Log().clear();
    }
    GameObject* Target(const char* name, Vector2 centre, Vector2 size = {200, 200},
                       GameObject* parent = nullptr) {
        // Box gives the object its Image, which the tests later fetch to switch raycastTarget. The
        // centre is in UI units, the same space as the points passed to EventSystem.
        GameObject* g = Box(name, parent, centre, size);
        g->AddComponent<Recorder>();
        return g;
    }
    static void Tap(int64_t id, Vector2 p) {
        EventSystem::PointerDown(id, p);
        EventSystem::PointerUp(id, p);
    }
};

TEST_F(Pointers, TheTopMostTargetTakesThePress) {
    Target("A", {300, 300});
    Target("B", {400, 300});
    // A covers x 200 to 400 and B covers 300 to 500, so 350 lies on both and the later sibling
    // wins. At 250 there is only A.
    Tap(-1, {350, 300});
    EXPECT_EQ(Log(), (Events{"B:down:-1", "B:up:-1", "B:click:-1"}));
    Log().clear();
    Tap(-1, {250, 300});
    EXPECT_EQ(Log(), (Events{"A:down:-1", "A:up:-1", "A:click:-1"}));
    Log().clear();
    Tap(-1, {900, 900}); // nothing there
    EXPECT_TRUE(Log().empty());
}

TEST_F(Pointers, RaysPassWhatDoesNotBlockThem) {
    Target("A", {300, 300});
    GameObject* b = Target("B", {300, 300});
    b->GetComponent<Image>()->raycastTarget = false;
    Tap(-1, {300, 300});
    EXPECT_EQ(Log().front(), "A:down:-1");

    Log().clear();
    // Switched back on so that the group alone decides the next result.
    b->GetComponent<Image>()->raycastTarget = true;
    auto* group = b->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(-1, {300, 300});
    EXPECT_EQ(Log().front(), "A:down:-1");

    Log().clear();
    group->blocksRaycasts = true;
    group->alpha = 0; // invisible but still in the way
    Tap(-1, {300, 300});
    EXPECT_EQ(Log().front(), "B:down:-1");
}

TEST_F(Pointers, MaskedOutPartsAreNotHitAndSortingDecidesTheTopMost) {
    Target("Under", {600, 300}, {300, 300});
    GameObject* mask = Box("Mask", nullptr, {300, 300}, {200, 200}, Color::Clear());
    // The mask's own image takes no rays, leaving just its clipping under test.
    mask->GetComponent<Image>()->raycastTarget = false;
    mask->AddComponent<RectMask2D>();
    Target("Wide", {500, 300}, {800, 100}, mask);
    // Wide spans x 100 to 900, but the mask shows only 200 to 400, so the press at 550 falls
    // through to Under, which spans 450 to 750.
    Tap(-1, {550, 300}); // on Wide, but outside its mask
    EXPECT_EQ(Log().front(), "Under:down:-1");
    Log().clear();
    Tap(-1, {300, 300});
    EXPECT_EQ(Log().front(), "Wide:down:-1");

    // A canvas with a higher order is hit before later siblings.
    Log().clear();
    GameObject* low = Target("Low", {900, 900});
    Target("High", {900, 900});
    auto* canvas = low->AddComponent<Canvas>();
    // Low was created before High at the same place and would lose the press without its own
    // sorting order.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 3;
    Tap(-1, {900, 900});
    EXPECT_EQ(Log().front(), "Low:down:-1");
}

TEST_F(Pointers, EventsBubbleToTheNearestHandlerAbove) {
    GameObject* parent = Target("Parent", {300, 300});
    // The child has an Image to be hit but no handler, so the events go up to Parent.
    Box("Child", parent, {300, 300}, {50, 50});
    Tap(-1, {300, 300});
    EXPECT_EQ(Log(), (Events{"Parent:down:-1", "Parent:up:-1", "Parent:click:-1"}));
}

TEST_F(Pointers, AClickNeedsNoDragAndADragEndsWithADrop) {
    Target("A", {300, 300});
    Target("Bin", {700, 300});
    EventSystem::PointerDown(-1, {300, 300});
    EventSystem::PointerMove(-1, {305, 300}); // under the threshold
    EventSystem::PointerUp(-1, {305, 300});
    EXPECT_EQ(Log(), (Events{"A:down:-1", "A:up:-1", "A:click:-1"}));

    Log().clear();
    EventSystem::PointerDown(-1, {300, 300});
    // 40 units is past the threshold, where the 5 above were not. The second move drags again, but
    // the recorder folds it into the same entry. The release gives up, drop and end, in that
    // order, and no click.
    EventSystem::PointerMove(-1, {340, 300});
    EventSystem::PointerMove(-1, {700, 300});
    EventSystem::PointerUp(-1, {700, 300});
    EXPECT_EQ(Log(), (Events{"A:down:-1", "A:begin:-1", "A:drag:-1", "A:up:-1", "Bin:drop:-1", "A:end:-1"}));
}

TEST_F(Pointers, TwoFingersAreIndependent) {
    Target("A", {300, 300});
    Target("B", {700, 300});
    EventSystem::PointerDown(1, {300, 300});
    EventSystem::PointerDown(2, {700, 300});
    EXPECT_EQ(EventSystem::activePointerCount(), 2);
    // This point is above A, whose top edge is at 400, and over no other target, so the release
    // there logs no drop.
    EventSystem::PointerMove(1, {300, 450}); // finger 1 drags A
    EventSystem::PointerUp(2, {700, 300});   // finger 2 taps B meanwhile
    EventSystem::PointerUp(1, {300, 450});
    EXPECT_EQ(Log(), (Events{"A:down:1", "B:down:2", "A:begin:1", "A:drag:1", "B:up:2", "B:click:2", "A:up:1",
                             "A:end:1"}));
    EXPECT_EQ(EventSystem::activePointerCount(), 0);
}

TEST_F(Pointers, AReleaseOffThePressedObjectIsNoClick) {
    Target("A", {300, 300});
    EventSystem::PointerDown(-1, {300, 300});
    // A still gets the up, although the pointer is elsewhere; only the click is withheld.
    EventSystem::PointerUp(-1, {900, 900});
    EXPECT_EQ(Log(), (Events{"A:down:-1", "A:up:-1"}));
}

TEST_F(Pointers, APressedObjectDestroyedBeforeTheReleaseIsSafe) {
    GameObject* a = Target("A", {300, 300});
    EventSystem::PointerDown(-1, {300, 300});
    GameObject::Destroy(a);
    // A frame runs between the destruction and the release, while the pointer is still held down.
    test::RunFrame();
    EventSystem::PointerUp(-1, {300, 300});
    EXPECT_EQ(Log(), (Events{"A:down:-1"}));
}

TEST_F(Pointers, SdlMouseAndTouchEventsArriveAsPointers) {
    Target("A", {100, 100});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    // 1920 - 100 = 1820 from the top is UI y 100, the centre of A.
    e.button.y = kH - 100; // SDL counts from the top
    EventSystem::HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    EventSystem::HandleEvent(e);
    // Mouse events that SDL makes up from touches are not a second pointer.
    e.type = SDL_MOUSEBUTTONDOWN;
    // The log expected below has no second mouse press, so this one must be ignored.
    e.button.which = SDL_TOUCH_MOUSEID;
    EventSystem::HandleEvent(e);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, again from the top, so both axes are
    // divided by the screen size. The finger id becomes the pointer id, while the mouse is -1.
    f.tfinger.x = 100.0f / kW;
    f.tfinger.y = 1 - 100.0f / kH;
    EventSystem::HandleEvent(f);
    f.type = SDL_FINGERUP;
    EventSystem::HandleEvent(f);
    EXPECT_EQ(Log(), (Events{"A:down:-1", "A:up:-1", "A:click:-1", "A:down:7", "A:up:7", "A:click:7"}));
}

TEST_F(Pointers, TheListenerRelaysScreenPositions) {
    GameObject* g = Box("L", nullptr, {500, 500}, {200, 200});
    auto* l = UIEventListener::Get(g);
    // A second Get returns the listener already on the object, so callbacks set earlier are kept.
    EXPECT_EQ(UIEventListener::Get(g), l);
    std::vector<Vector2> clicks;
    l->onClick = [&](Vector2 p) { clicks.push_back(p); };
    Tap(-1, {510, 490});
    // An assert, since reading clicks[0] from an empty vector would be undefined.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], Vector2(510, 490));
    // World positions count from the screen centre: (510, 490) becomes (-30, -470).
    EXPECT_EQ(l->lastEvent().worldPosition(), Vector2(510 - 540, 490 - 960));
}
