/*
 * Exercises the type registry, JSON templates and rectangle layout with one small component. The
 * component registers its members by name; a template names the type and its fields, and
 * Instantiate builds the objects, fills the fields and resolves references before Awake runs. The
 * fixture registers the type and empties the world before each test, since both are shared by the
 * whole process.
 */
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace tavrine;

namespace {

class Gauge : public Component {
    TAVRINE_TYPE(Gauge)

public:
    float speed = 1;
    std::string label;
    GameObject* needle = nullptr;
    Gauge* buddy = nullptr;
    // Recorded inside Awake, so a reference filled in later cannot make it true.
    bool referencesReadyAtAwake = false;
    void Reset() { speed = 0; }

protected:
    void Awake() override { referencesReadyAtAwake = needle != nullptr; }
};

const TypeInfo& Gauge::StaticType() {
    // The static local makes registration happen once, however often StaticType is called.
    // Pointers go through Reference, and a template fills them with a "$ref" path in place of a
    // plain value.
    static TypeInfo& t = RegisterClass<Gauge, Component>("Tavrine.Test.Gauge", &Component::StaticType())
                             .Field("speed", &Gauge::speed)
                             .Field("label", &Gauge::label)
                             .Reference("needle", &Gauge::needle)
                             .Reference("buddy", &Gauge::buddy)
                             .Method("Reset", &Gauge::Reset);
    return t;
}

struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
    }
    // Replaces the lambda, which points into this object, before errors is destroyed.
    ~LogCapture() { Log::SetSink({}); }
};

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        Gauge::StaticType();
    }
    void TearDown() override { test::ResetWorld(); }
};

TEST_F(Templates, RegistryMakesTypesAndReachesMembersByName) {
    const TypeInfo* t = TypeRegistry::Find("Tavrine.Test.Gauge");
    ASSERT_NE(t, nullptr);
    // Resolve also takes the short name, which lets templates write "Gauge" for the full one.
    EXPECT_EQ(TypeRegistry::Resolve("Gauge"), t);
    EXPECT_TRUE(t->IsSubclassOf(Component::StaticType()));
    GameObject* g = GameObject::Create("g");
    auto* gauge = static_cast<Gauge*>(g->AddComponent(*t));
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(t->FindMember("speed")->set(gauge, 2.5));
    EXPECT_FALSE(t->FindMember("speed")->set(gauge, "fast")); // wrong type: unchanged
    EXPECT_FLOAT_EQ(gauge->speed, 2.5f);
    // 2.5 has an exact float form, so it comes back equal after its trip through the float field.
    EXPECT_EQ(t->FindMember("speed")->get(gauge), 2.5);
    EXPECT_TRUE(t->Invoke(gauge, "Reset"));
    EXPECT_FLOAT_EQ(gauge->speed, 0);
    EXPECT_FALSE(t->Invoke(gauge, "Missing"));
}

TEST_F(Templates, InstantiateFillsFieldsAndReferencesBeforeAwake) {
    auto p = Prefab::FromText(R"({"name":"Dial","components":[{"type":"Tavrine.Test.Gauge",
        "fields":{"speed":3,"label":"rpm","needle":{"$ref":"Face/Needle"},"buddy":{"$ref":"Face"}}}],
        "children":[{"name":"Face","components":[{"type":"Gauge"}],
                     "children":[{"name":"Needle","active":false,"rect":{"pos":[10,20]}}]}]})",
                              "Dial");
    ASSERT_NE(p, nullptr);
    GameObject* root = p->Instantiate();
    ASSERT_NE(root, nullptr);
    auto* g = root->GetComponent<Gauge>();
    EXPECT_FLOAT_EQ(g->speed, 3);
    EXPECT_EQ(g->label, "rpm");
    EXPECT_EQ(g->needle, root->Find("Face/Needle"));
    // The path names an object, but the field holds a Gauge, so the reference resolves to the
    // component of that type on Face.
    EXPECT_EQ(g->buddy, root->Find("Face")->GetComponent<Gauge>());
    EXPECT_TRUE(g->referencesReadyAtAwake);
    // Needle starts inactive and is still found by its path.
    EXPECT_FALSE(g->needle->activeSelf());
    EXPECT_EQ(g->needle->rectTransform().anchoredPosition, Vector2(10, 20));
}

TEST_F(Templates, BadTemplatesFailWithTheFileAndMember) {
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {R"({"name":"A","components":[{"type":"Tavrine.Nope"}]})", "unknown component Tavrine.Nope"},
        {R"({"name":"A","components":[{"type":"Gauge","fields":{"sped":1}}]})", "unknown field Gauge.sped"},
        {R"({"name":"A","components":[{"type":"Gauge","fields":{"needle":{"$ref":"X/Y"}}}]})",
         "unknown path \"X/Y\""},
        {R"({"name":"A","children":[{"name":"B","components":[{"type":"Gauge","fields":{"speed":{"$ref":""}}}]}]})",
         "takes no reference"},
        {R"({"name":"A",)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so exactly one error has to come from this template.
        LogCapture log;
        EXPECT_EQ(Prefab::FromText(c.json, "Prefabs/Test/A"), nullptr) << c.json;
        ASSERT_EQ(log.errors.size(), 1u) << c.json;
        EXPECT_NE(log.errors[0].find("Prefabs/Test/A"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.expect), std::string::npos) << log.errors[0];
    }
    // A value of the wrong type is found when building a copy: nothing is left behind.
    auto p =
        Prefab::FromText(R"({"name":"A","components":[{"type":"Gauge","fields":{"speed":"fast"}}]})", "A");
    // Parsing accepts the text in a number field; the mismatch shows up only in Instantiate, which
    // returns null.
    ASSERT_NE(p, nullptr);
    LogCapture log;
    EXPECT_EQ(p->Instantiate(), nullptr);
    test::RunFrame();
    EXPECT_EQ(SceneManager::activeScene()->rootCount(), 0);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(Templates, RectTransformPlacesChildrenInTheirParentsRectangle) {
    GameObject* panel = GameObject::Create("panel");
    auto& pr = panel->rectTransform();
    pr.sizeDelta = {400, 200};
    pr.anchoredPosition = {100, 50};
    GameObject* corner = GameObject::Create("corner", panel);
    auto& cr = corner->rectTransform();
    cr.anchorMin = cr.anchorMax = {1, 1};
    cr.pivot = {1, 1};
    cr.sizeDelta = {20, 10};
    // The panel is 400 by 200 around (100, 50), so its top right corner is at (100 + 200, 50 +
    // 100). The child's anchor and pivot are both (1, 1), which puts its position exactly there.
    EXPECT_EQ(cr.position(), Vector2(300, 150));
    panel->rectTransform().localScale = {2, 2, 1};
    // Doubling the scale doubles the half size but leaves the centre: (100 + 400, 50 + 200).
    EXPECT_EQ(cr.position(), Vector2(500, 250));
    cr.SetPosition({0, 0});
    EXPECT_NEAR(cr.position().x, 0, 1e-3);
    EXPECT_NEAR(cr.position().y, 0, 1e-3);
    // The pivot is the top right corner, so the rectangle lies to the left and below. At scale 2
    // it spans (-40, -20) to (0, 0), which holds (-5, -5) but not (5, 5).
    EXPECT_TRUE(cr.ContainsWorldPoint({-5, -5}));
    EXPECT_FALSE(cr.ContainsWorldPoint({5, 5}));
}

} // namespace
