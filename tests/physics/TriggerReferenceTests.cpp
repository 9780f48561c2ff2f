// The trigger step against a brute-force reference: random worlds of circles and boxes (turned, mirrored,
// under moving, scaled and turned parents, some nested), tags with ignored pairs, solid colliders, objects
// switched off and on, destroyed, flung out of the field, moved to another parent, turned and turned back
// square, rescaled, and bullets that leave on their first contact. Parents move, turn and rescale while
// their children stand still, and two tags that ignore themselves take turns at being the more numerous.
// Every frame the reference works out which pairs overlap by testing every pair, diffs them with the last
// frame and plays the callbacks in the grid's order (exits, then enters, each by the colliders' enable order,
// skipping any collider gone meanwhile). A pair lost, doubled, misordered or told to a dead collider shows as
// a difference in the log.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/TriggerGrid.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace tavrine;

namespace {

std::vector<std::string> gHeard;

std::string Entry(const GameObject* self, bool enter, const GameObject* other, uint32_t otherHandle) {
    return self->name() + (enter ? "+" : "-") + other->name() + "/" + std::to_string(otherHandle);
}

// Logs what its object hears; a fragile one switches its object off on its first contact, as a bullet does.
class Recorder : public Component, public ITriggerListener {
public:
    bool fragile = false;
    void OnTriggerEnter2D(Collider2D* other) override {
        gHeard.push_back(Entry(gameObject(), true, other->gameObject(), other->handle()));
        if (fragile) gameObject()->SetActive(false);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        gHeard.push_back(Entry(gameObject(), false, other->gameObject(), other->handle()));
    }
};

const char* const kTags[] = {"Untagged", "Bullet", "Virus", "Buff", "Shard"};
constexpr size_t kTagCount = std::size(kTags);

struct Body {
    GameObject* go = nullptr;
    std::vector<Collider2D*> colliders;
    Vector2 velocity{};
    bool fragile = false;
};

struct Contact {
    uint32_t a, b; // handles, lower first
    bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
};

class RandomWorld {
public:
    RandomWorld(uint32_t seed, int bodies, float field) : mRandom(seed), mField(field) {
        GameObject* plain = GameObject::Create("plain");
        GameObject* scaled = GameObject::Create("scaled");
        scaled->rectTransform().localScale = {1.5f, 0.75f, 1};
        scaled->rectTransform().SetPosition({30, -20});
        GameObject* turned = GameObject::Create("turned");
        turned->rectTransform().localEulerAngles = {0, 0, 30};
        turned->rectTransform().localScale = {-1, 1, 1};
        // Nested: its world map is its parent's times its own.
        GameObject* inner = GameObject::Create("inner", scaled);
        inner->rectTransform().anchoredPosition = {-25, 40};
        mParents = {nullptr, plain, scaled, turned, inner};
        for (int i = 0; i < bodies; ++i)
            mBodies.push_back(Make());
    }

    // Moves and changes things the way a battle does between two steps.
    void Shake() {
        // The layers drift, as under a screen shake; now and then one turns, squares up again or is
        // rescaled, carrying its children along without their own transforms changing.
        for (GameObject* p : mParents) {
            if (!p) continue;
            RectTransform& rt = p->rectTransform();
            rt.anchoredPosition += {Range(-3, 3), Range(-3, 3)};
            if (Chance(0.03f)) rt.localEulerAngles.z = Chance(0.5f) ? 0 : Range(-180, 180);
            if (Chance(0.03f))
                rt.localScale = {Range(0.5f, 1.5f) * (Chance(0.2f) ? -1 : 1), Range(0.5f, 1.5f), 1};
        }
        for (Body& b : mBodies) {
            RectTransform& rt = b.go->rectTransform();
            if (!b.go->activeSelf()) {
                if (Chance(0.3f)) b.go->SetActive(true);
                continue;
            }
            Vector2 p = rt.anchoredPosition + b.velocity;
            if (!std::isfinite(p.x) || std::fabs(p.x) > mField || std::fabs(p.y) > mField)
                p = {Range(-mField, mField), Range(-mField, mField)};
            rt.anchoredPosition = p;
            if (rt.localEulerAngles.z != 0) rt.localEulerAngles.z += 7;
            if (Chance(0.02f)) rt.localEulerAngles.z = Chance(0.5f) ? 0 : Range(-180, 180);
            if (Chance(0.02f)) rt.localScale = {Range(0.5f, 2), Range(0.5f, 2), 1};
            if (Chance(0.01f)) b.go->SetParent(mParents[Pick(mParents.size())]);
            if (Chance(0.005f)) { // flung far away, or to infinity and beyond
                const float far[] = {1e7f, -3e6f, std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
                rt.anchoredPosition = {far[Pick(4)], rt.anchoredPosition.y};
            }
            if (Chance(0.02f)) b.go->SetActive(false);
            if (Chance(0.02f)) {
                Collider2D* c = b.colliders[Pick(b.colliders.size())];
                c->SetEnabled(!c->enabled());
            }
            if (Chance(0.01f)) b.go->SetTag(kTags[Pick(kTagCount)]);
            if (Chance(0.02f)) b.colliders[0]->isTrigger = !b.colliders[0]->isTrigger;
        }
        for (Body& b : mBodies)
            if (Chance(0.004f)) {
                GameObject::Destroy(b.go);
                mDestroyed.push_back(&b);
            }
    }

    // What the step of the coming frame must report, worked out pair by pair.
    std::vector<std::string> Expected() {
        struct Live {
            Collider2D* collider;
            Body* body;
            ColliderShape shape;
        };
        std::vector<Live> live;
        std::map<uint32_t, Body*> owner;
        for (Body& b : mBodies) {
            if (b.go->isDestroyed()) continue;
            for (Collider2D* c : b.colliders) {
                if (!c->handle()) continue;
                owner[c->handle()] = &b;
                ColliderShape s = c->worldShape();
                if (s.isFinite()) live.push_back({c, &b, s});
            }
        }
        std::set<Contact> now;
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                const Live &x = live[i], &y = live[j];
                if (x.body == y.body || (!x.collider->isTrigger && !y.collider->isTrigger)) continue;
                if (IgnoredPair(x.body->go->tag(), y.body->go->tag())) continue;
                if (!x.shape.Overlaps(y.shape)) continue;
                uint32_t hx = x.collider->handle(), hy = y.collider->handle();
                now.insert({std::min(hx, hy), std::max(hx, hy)});
            }
        std::vector<std::string> log;
        std::set<const Body*> off; // switched off by a handler during this step
        auto alive = [&](uint32_t h) {
            auto it = owner.find(h);
            return it != owner.end() && !off.count(it->second);
        };
        auto tell = [&](uint32_t self, uint32_t other, bool enter) {
            Body* b = owner[self];
            log.push_back(Entry(b->go, enter, owner[other]->go, other));
            if (enter && b->fragile) off.insert(b);
            return alive(self) && alive(other);
        };
        auto dispatch = [&](const Contact& c, bool enter) {
            if (!alive(c.a) || !alive(c.b)) return;
            if (tell(c.a, c.b, enter)) tell(c.b, c.a, enter);
        };
        for (const Contact& c : mLast)
            if (!now.count(c)) dispatch(c, false);
        for (const Contact& c : now)
            if (!mLast.count(c)) dispatch(c, true);
        mLast = now;
        return log;
    }

    // Destroyed objects are gone after the frame: new ones take their places.
    void Refill() {
        for (Body* b : mDestroyed)
            *b = Make();
        mDestroyed.clear();
    }

    int contacts() const { return static_cast<int>(mLast.size()); }
    // Enabled colliders on live objects with the tag.
    int CountTagged(const std::string& tag) const {
        int n = 0;
        for (const Body& b : mBodies)
            if (!b.go->isDestroyed() && b.go->tag() == tag)
                for (const Collider2D* c : b.colliders)
                    n += c->handle() ? 1 : 0;
        return n;
    }

private:
    static bool IgnoredPair(const std::string& a, const std::string& b) {
        auto is = [&](const char* x, const char* y) { return (a == x && b == y) || (a == y && b == x); };
        return is("Bullet", "Bullet") || is("Buff", "Virus") || is("Shard", "Shard");
    }
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(mRandom); }
    bool Chance(float p) { return Range(0, 1) < p; }
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(mRandom); }

    void AddCollider(Body& b) {
        Collider2D* c;
        if (Chance(0.5f)) {
            auto* circle = b.go->AddComponent<CircleCollider2D>();
            circle->radius = Range(3, 40);
            c = circle;
        } else {
            auto* box = b.go->AddComponent<BoxCollider2D>();
            box->size = {Range(2, 70), Range(2, 70)};
            c = box;
        }
        if (Chance(0.3f)) c->offset = {Range(-15, 15), Range(-15, 15)};
        c->isTrigger = Chance(0.85f);
        b.colliders.push_back(c);
    }

    Body Make() {
        Body b;
        b.go = GameObject::Create("o" + std::to_string(mNames++), mParents[Pick(mParents.size())]);
        b.go->SetTag(kTags[Pick(kTagCount)]);
        RectTransform& rt = b.go->rectTransform();
        rt.anchoredPosition = {Range(-mField, mField), Range(-mField, mField)};
        if (Chance(0.4f)) rt.localEulerAngles = {0, 0, Range(-180, 180)};
        float s = Range(0.5f, 2);
        rt.localScale = {Chance(0.2f) ? -s : s, Chance(0.7f) ? s : Range(0.5f, 2), 1};
        b.velocity = {Range(-12, 12), Range(-12, 12)};
        AddCollider(b);
        if (Chance(0.1f)) AddCollider(b);
        b.fragile = Chance(0.15f);
        b.go->AddComponent<Recorder>()->fragile = b.fragile;
        return b;
    }

    std::mt19937 mRandom;
    float mField;
    std::vector<GameObject*> mParents;
    std::vector<Body> mBodies;
    std::vector<Body*> mDestroyed;
    std::set<Contact> mLast;
    int mNames = 0;
};

class TriggerReference : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        TriggerGrid::IgnoreTagPair("Bullet", "Bullet");
        TriggerGrid::IgnoreTagPair("Buff", "Virus");
        TriggerGrid::IgnoreTagPair("Shard", "Shard");
    }
    void TearDown() override {
        test::ResetWorld();
        TriggerGrid::ClearIgnoredTagPairs();
        TriggerGrid::SetCellSize(192);
    }
};

TEST_F(TriggerReference, RandomWorldsReportWhatTestingEveryPairReports) {
    struct Case {
        uint32_t seed;
        int bodies;
        float field, cell; // small cells put every collider in many cells
    };
    const Case cases[] = {{1, 150, 300, 128}, {2, 150, 300, 9}, {3, 120, 600, 64}, {4, 250, 200, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        test::ResetWorld();
        TriggerGrid::SetCellSize(c.cell);
        RandomWorld world(c.seed, c.bodies, c.field);
        int64_t heard = 0, contacts = 0;
        int bulletsLead = 0, shardsLead = 0;
        for (int frame = 0; frame < 300; ++frame) {
            world.Shake();
            const int bullets = world.CountTagged("Bullet"), shards = world.CountTagged("Shard");
            bulletsLead += bullets > shards;
            shardsLead += shards > bullets;
            std::vector<std::string> expected = world.Expected();
            gHeard.clear();
            test::RunFrame();
            ASSERT_EQ(gHeard, expected) << "frame " << frame;
            heard += static_cast<int64_t>(gHeard.size());
            contacts += world.contacts();
            world.Refill();
        }
        // The worlds are busy: plenty of contacts start and stop, and many last.
        EXPECT_GT(heard, 1000);
        EXPECT_GT(contacts, 2000);
        // Either of the two self-ignoring tags is the larger one for a while.
        EXPECT_GT(bulletsLead, 0);
        EXPECT_GT(shardsLead, 0);
    }
}

} // namespace
