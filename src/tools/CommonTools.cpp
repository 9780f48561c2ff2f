/*
 * Provides static helpers for clearing objects, mapping numbers, converting coordinates and
 * handling dates. The removal methods all end in DestroyVia, which works on a ready list of
 * objects, so reparenting cannot disturb the walk over a container's children. The two coordinate
 * directions share the UI screen rectangle and PixelSize(), which keeps them inverse to each
 * other. Date conversions all count from kEpochTicks.
 */
#include "tools/CommonTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"

#include <algorithm>

namespace tavrine {

namespace {

// 1970-01-01 in ticks: 719,162 days after 0001-01-01.
constexpr int64_t kEpochTicks = 719'162 * CommonTools::kTicksPerDay;

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 10) is -1, not 0. The divisor
// must not be 0.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Moves objects under a fresh holder, hides it and queues it for destruction: the objects leave
// their parent's child list now instead of at the end of the frame.
void DestroyVia(const std::vector<GameObject*>& objects) {
    // Without this an empty container would still create and destroy a holder.
    if (objects.empty()) return;
    GameObject* holder = GameObject::Create("_Destory");
    for (GameObject* g : objects)
        g->SetParent(holder);
    holder->SetActive(false);
    GameObject::Destroy(holder);
}

// Drawable size in pixels; one pixel per UI unit when there is no window.
Vector2 PixelSize() {
    Rect screen = RectTransform::screenRect();
    int w = Display::pixelWidth(), h = Display::pixelHeight();
    // With the UI size as pixel size, the scale factors cancel and only the origin shifts.
    if (w <= 0 || h <= 0) return {screen.width, screen.height};
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace

GameObject* CommonTools::FindSceneRoot(std::string_view name) {
    Scene* scene = SceneManager::activeScene();
    for (int i = 0; i < scene->rootCount(); ++i) {
        GameObject* root = scene->GetRoot(i);
        // Objects already marked destroyed can still be listed, so a dying root must not hide a
        // live one of the same name.
        if (root && !root->isDestroyed() && root->name() == name) return root;
    }
    return nullptr;
}

void CommonTools::ClearContainerGo(GameObject* container) {
    if (container) DestroyVia(GetAllChildren(container));
}

void CommonTools::StableClearContainerGo(GameObject* container) {
    ClearContainerGo(container);
}

void CommonTools::QuickDestroy(GameObject* transform) {
    if (transform) DestroyVia({transform});
}

void CommonTools::QuickDestroy(GameObject* parent, std::string_view name) {
    // A name that is not found gives null, which the other overload ignores.
    if (parent) QuickDestroy(parent->Find(name));
}

// Returns a snapshot in child order that stays unchanged when callers reparent or reorder the
// children.
std::vector<GameObject*> CommonTools::GetAllChildren(GameObject* container) {
    std::vector<GameObject*> children;
    if (!container) return children;
    children.reserve(static_cast<size_t>(container->childCount()));
    for (int i = 0; i < container->childCount(); ++i)
        children.push_back(container->GetChild(i));
    return children;
}

void CommonTools::ChildrenUnactive(GameObject* transform) {
    // A child's OnDisable may reorder its siblings: deactivate from a snapshot.
    for (GameObject* child : GetAllChildren(transform))
        child->SetActive(false);
}

int CommonTools::Clamp(int val, int min, int max) {
    return val < min ? min : (val > max ? max : val);
}

float CommonTools::Remap(float v, float inMin, float inMax, float outMin, float outMax) {
    // Expects inMin below inMax. If they are equal, these two tests settle every ordinary number
    // before the division could meet a zero width.
    if (v <= inMin) return outMin;
    if (v >= inMax) return outMax;
    return outMin + (v - inMin) / (inMax - inMin) * (outMax - outMin);
}

float CommonTools::LinearRemap(float v, float inLeft, float inRight, float outLeft, float outRight) {
    // A zero-width input range acts as a step at that point.
    if (inLeft == inRight) return v <= inLeft ? outLeft : outRight;
    // Both differences change sign in a backwards range, so t still runs 0 to 1: for 7.5 in 10..0
    // it is -2.5 / -10 = 0.25.
    float t = math::Clamp01((v - inLeft) / (inRight - inLeft));
    return outLeft + (outRight - outLeft) * t;
}

void CommonTools::MoveUp(GameObject* transform, float delta) {
    if (!transform) return;
    RectTransform& rt = transform->rectTransform();
    rt.SetPosition(rt.position() + Vector2{0, delta});
}

Vector2 CommonTools::GetScreenPosition(Vector3 world) {
    Rect screen = RectTransform::screenRect();
    if (screen.width <= 0 || screen.height <= 0) return {};
    Vector2 px = PixelSize();
    // With x from -400, width 800 and 1600 pixels, world x 200 gives 600 / 800 * 1600 = 1200.
    // World z plays no part.
    return {(world.x - screen.x) / screen.width * px.x, (world.y - screen.y) / screen.height * px.y};
}

Vector2 CommonTools::ScreenPosition(Vector3 world) {
    return GetScreenPosition(world);
}

Vector3 CommonTools::CamWorldPosition(Vector2 screen) {
    return CamWorldPosition(screen, 0);
}

Vector3 CommonTools::CamWorldPosition(Vector2 screen, float z) {
    Rect rect = RectTransform::screenRect();
    Vector2 px = PixelSize();
    if (px.x <= 0 || px.y <= 0) return {0, 0, z};
    // Undoes GetScreenPosition: pixel 1200 of 1600 gives -400 + 0.75 * 800 = 200.
    return {rect.x + screen.x / px.x * rect.width, rect.y + screen.y / px.y * rect.height, z};
}

Color CommonTools::AlphaColor(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

int64_t CommonTools::ConvertTimeStamp(int64_t dateTime) {
    // Half a second either side of the epoch gives 0. Converting back with ConvertDateTime
    // therefore loses the fraction of a second.
    return (dateTime - kEpochTicks) / kTicksPerSecond;
}

int64_t CommonTools::ConvertDateTime(int64_t stamp) {
    return kEpochTicks + stamp * kTicksPerSecond;
}

int64_t CommonTools::DefaultDateTime() {
    return kEpochTicks;
}

int64_t CommonTools::DefaultTimeStamp() {
    // Comes out as 0, because ConvertTimeStamp subtracts the same epoch.
    return ConvertTimeStamp(DefaultDateTime());
}

bool CommonTools::IsSameDay(int64_t a, int64_t b) {
    // Tick 0 is a midnight, so the quotient is a day number; flooring keeps ticks -1 and 0 on
    // different days.
    return FloorDiv(a, kTicksPerDay) == FloorDiv(b, kTicksPerDay);
}

} // namespace tavrine
