/*
 * Checks how entities are handed out from pools, numbered, counted, recycled and cleared, with
 * small entity kinds made for the purpose. SetUp registers their types, writes their templates
 * into a folder of its own, points Resources there and empties the prefab cache, so the manager
 * loads exactly these templates. A test then creates entities by type or by name and looks at the
 * pool behind them through PoolOf. The world, the resource root, the prefab cache and the recycle
 * count are process-wide, so SetUp resets them and TearDown puts the old root back.
 */
#include "support/AllocCounter.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "entities/EntityManager.h"
#include "entities/EntityTypes.h"
#include "entities/ExplosionBase.h"
#include "entities/PoolManager.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tavrine;

namespace {

class TestVirus : public EntityBase {
    TAVRINE_TYPE(TestVirus)

public:
    static inline int sRecycles = 0;
    // Counts for this copy and is not reset on reuse, so 2 means that the same copy was handed out
    // twice.
    int enables = 0;
    bool Recycle() override {
        ++sRecycles; // a kind's own side effect, which Clear must not run
        return EntityBase::Recycle();
    }

protected:
    void OnEnable() override { ++enables; }
};

class TestVirusBig : public TestVirus {
    TAVRINE_TYPE(TestVirusBig)
};

// Recycles the virus it touches (when told to), the way a killing shot does.
class TestBullet : public EntityBaseT<TestBullet>, public ITriggerListener {
    TAVRINE_TYPE(TestBullet)

public:
    bool kills = false;
    int hits = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        // Keeps contacts with other bullets out of the count.
        if (!other->gameObject()->CompareTag("Virus")) return;
        ++hits;
        // This runs inside the physics step, so the virus is switched off while contacts are still
        // being handed out.
        if (kills) other->GetComponent<EntityBase>()->Recycle();
    }
};

// Gets Create and the live time from its base; only the type name is its own.
class TestSpark : public ExplosionBase<TestSpark> {
    TAVRINE_TYPE(TestSpark)
};

// Registered as an entity, but no template uses it, so creating one has to fail as not pooled.
class TestUnpooled : public EntityBase {
    TAVRINE_TYPE(TestUnpooled)
};

// A registered component that is not an entity, for the failure where the name is known but the
// type does not fit.
class TestNotEntity : public Component {
    TAVRINE_TYPE(TestNotEntity)
};

const TypeInfo& TestVirus::StaticType() {
    static TypeInfo& t =
        RegisterClass<TestVirus, Component>("Tavrine.Test.TestVirus", &EntityBase::StaticType());
    return t;
}
const TypeInfo& TestVirusBig::StaticType() {
    // The parent given here is TestVirus, not EntityBase, so the registry knows this type as a
    // kind of TestVirus.
    static TypeInfo& t =
        RegisterClass<TestVirusBig, Component>("Tavrine.Test.TestVirusBig", &TestVirus::StaticType());
    return t;
}
const TypeInfo& TestBullet::StaticType() {
    static TypeInfo& t =
        RegisterClass<TestBullet, Component>("Tavrine.Test.TestBullet", &EntityBase::StaticType())
            .Field("kills", &TestBullet::kills);
    return t;
}
const TypeInfo& TestSpark::StaticType() {
    static TypeInfo& t =
        AddFields(RegisterClass<TestSpark, Component>("Tavrine.Test.TestSpark", &EntityBase::StaticType()));
    return t;
}
const TypeInfo& TestUnpooled::StaticType() {
    static TypeInfo& t =
        RegisterClass<TestUnpooled, Component>("Tavrine.Test.TestUnpooled", &EntityBase::StaticType());
    return t;
}
const TypeInfo& TestNotEntity::StaticType() {
    static TypeInfo& t =
        RegisterClass<TestNotEntity, Component>("Tavrine.Test.TestNotEntity", &Component::StaticType());
    return t;
}

// The entity templates the tests read from a resource folder of their own.
const char* const kTemplates[][2] = {
    {"TestVirus", R"({"name":"TestVirus","tag":"Virus","components":[{"type":"Tavrine.Test.TestVirus"},
        {"type":"CircleCollider2D","fields":{"radius":50}}]})"},
    {"TestVirusBig", R"({"name":"TestVirusBig","tag":"Virus","components":[{"type":"TestVirusBig"},
        {"type":"CircleCollider2D","fields":{"radius":100}}]})"},
    {"TestBullet", R"({"name":"TestBullet","tag":"Bullet","components":[{"type":"TestBullet"},
        {"type":"BoxCollider2D","fields":{"size":[10,30]}}]})"},
    {"TestSpark", R"({"name":"TestSpark","components":[{"type":"TestSpark","fields":{"liveTime":0.5}}]})"},
    {"NoEntity", R"({"name":"NoEntity","components":[{"type":"CircleCollider2D"}]})"},
    {"NotJson", R"({"name": )"},
};

// Collects whatever is above Info, so warnings count as well as errors. It takes over the
// process-wide sink, so no two should be alive at once.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l != LogLevel::Info) lines.emplace_back(m);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    bool Has(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

class Entities : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetWorld();
        RegisterEntityTypes();
        // The calls matter, not the pointers: each StaticType registers its class, and the
        // templates refer to those classes by name.
        for (const TypeInfo* t :
             {&TestVirus::StaticType(), &TestVirusBig::StaticType(), &TestBullet::StaticType(),
              &TestSpark::StaticType(), &TestUnpooled::StaticType(), &TestNotEntity::StaticType()})
            (void)t;
        mPreviousRoot = Resources::root();
        // One folder per process: ctest runs the cases of this program side by side.
        mDir = std::filesystem::path(TAVRINE_BINARY_DIR) / ("entities_tests_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir / "Prefabs/Entities");
        // Two of the files are broken on purpose: NoEntity has no entity component and NotJson
        // stops halfway.
        for (const auto& [name, text] : kTemplates)
            std::ofstream(mDir / "Prefabs/Entities" / (std::string(name) + ".json")) << text;
        Resources::SetRoot(mDir);
        // Without this, a prefab cached by an earlier test could be used in place of the file just
        // written.
        Prefab::ClearCache();
        TestVirus::sRecycles = 0;
    }
    void TearDown() override {
        // The copies go first, while the prefabs they were made from are still there.
        test::ResetWorld();
        Prefab::ClearCache();
        Resources::SetRoot(mPreviousRoot);
        std::error_code ec;
        // The form with an error code does not throw when a file cannot be deleted, so cleaning up
        // does not fail the test.
        std::filesystem::remove_all(mDir, ec);
    }

    std::filesystem::path mDir, mPreviousRoot;
};

// Finds the pool for exactly this type; a subtype has a template and a pool of its own. Null when
// no loaded template makes the type.
const PoolManager::Pool* PoolOf(const TypeInfo& type) {
    for (const PooledTemplate& t : EntityManager::Instance()->pooledTemplates)
        if (t.type == &type) return PoolManager::FindPool(t.prefab.get());
    return nullptr;
}

TEST_F(Entities, UidsCountUpByOneAndNeverRepeatWhileCopiesAreReused) {
    LogCapture log; // the broken templates in the folder report themselves
    TestVirus* a = EntityManager::Create<TestVirus>();
    TestVirus* b = EntityManager::Create<TestVirus>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->uid, a->uid + 1);
    // The counter holds the last number given out, not the next one.
    EXPECT_EQ(EntityManager::uidCounter(), b->uid);

    EXPECT_TRUE(a->Recycle());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    TestVirus* c = EntityManager::Create<TestVirus>();
    EXPECT_EQ(c, a); // the idle copy again, with a fresh number
    EXPECT_EQ(c->uid, b->uid + 1);
    EXPECT_EQ(c->enables, 2);

    // Recycling one that is not handed out does nothing.
    EXPECT_TRUE(b->Recycle());
    EXPECT_FALSE(EntityManager::Recycle(b));
    const PoolManager::Pool* pool = PoolOf(TestVirus::StaticType());
    ASSERT_NE(pool, nullptr);
    // c is the same copy as a, so only two were ever made; b is idle and c is in use.
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->CountUsedItems(), 1);
    EXPECT_EQ(EntityManager::Count<TestVirus>(), 1);
}

TEST_F(Entities, CountsAndListsIncludeSubtypes) {
    LogCapture log;
    TestVirus* v1 = EntityManager::Create<TestVirus>();
    TestVirusBig* big = EntityManager::Create<TestVirusBig>();
    TestVirus* v2 = EntityManager::Create<TestVirus>();
    EntityManager::Create<TestBullet>();
    EXPECT_EQ(EntityManager::Count<TestVirus>(), 3);
    EXPECT_EQ(EntityManager::Count<TestVirusBig>(), 1);
    // Asking for the base type counts the bullet as well.
    EXPECT_EQ(EntityManager::Count<EntityBase>(), 4);
    // v1 was made first and has the lowest number, so the other two pass the filter, the subtype
    // among them.
    EXPECT_EQ(EntityManager::Count<TestVirus>([&](TestVirus* v) { return v->uid > v1->uid; }), 2);

    // Per type in first-use order, creation order within a type.
    EXPECT_EQ(EntityManager::GetAll<TestVirus>(), (std::vector<TestVirus*>{v1, v2, big}));
    // A snapshot: recycling while walking it is safe.
    for (TestVirus* v : EntityManager::GetAll<TestVirus>())
        v->Recycle();
    EXPECT_EQ(EntityManager::Count<TestVirus>(), 0);
    EXPECT_EQ(EntityManager::Count<EntityBase>(), 1);
}

TEST_F(Entities, CreateByNameAndItsFailures) {
    LogCapture log;
    // The short name and the full name both work.
    EXPECT_EQ(&EntityManager::Create("TestVirusBig")->GetType(), &TestVirusBig::StaticType());
    EXPECT_EQ(&EntityManager::Create("Tavrine.Test.TestVirus")->GetType(), &TestVirus::StaticType());

    const std::pair<const char*, const char*> failures[] = {
        {"NoSuchVirus", "Create Entity Failed , NoSuchVirus is not Assignable To EntityBase"},
        {"Tavrine.Test.TestNotEntity",
         "Create Entity Failed , TestNotEntity is not Assignable To EntityBase"},
        {"TestUnpooled", "Create Entity Failed , TestUnpooled is not pooled"},
    };
    // The messages show the short type name even when the full one was asked for, and an unknown
    // name gets the same message as a type that is no entity.
    for (const auto& [name, message] : failures) {
        log.lines.clear();
        EXPECT_EQ(EntityManager::Create(name), nullptr) << name;
        EXPECT_TRUE(log.Has(message)) << name;
    }
    // Only the two successful creations count; a failed one leaves nothing behind.
    EXPECT_EQ(EntityManager::Count<EntityBase>(), 2);
}

TEST_F(Entities, ClearTakesEverythingBackWithoutRecyclingAndNumbersGoOn) {
    LogCapture log;
    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back(EntityManager::Create<TestVirus>()->gameObject());
    copies.push_back(EntityManager::Create<TestBullet>()->gameObject());
    int64_t last = EntityManager::uidCounter();

    EntityManager::Clear();
    EXPECT_EQ(EntityManager::Count<EntityBase>(), 0);
    // Clear gives the copies back to their pools without calling Recycle, so what a kind does on
    // being recycled does not happen.
    EXPECT_EQ(TestVirus::sRecycles, 0);
    for (GameObject* g : copies)
        EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(PoolOf(TestVirus::StaticType())->CountUsedItems(), 0);
    EXPECT_EQ(PoolOf(TestVirus::StaticType())->Count(), 3);

    TestVirus* again = EntityManager::Create<TestVirus>();
    // Clear does not restart the numbering, so a number kept from before it cannot match a new
    // entity.
    EXPECT_EQ(again->uid, last + 1);
    EXPECT_EQ(PoolOf(TestVirus::StaticType())->Count(), 3); // reused, not grown
}

TEST_F(Entities, WarmPoolAllMakesSleepingCopiesOfEveryTemplateInTheFolder) {
    LogCapture log;
    EntityManager::WarmPoolAll(3);
    EXPECT_TRUE(log.Has("NoEntity has no entity behaviour"));
    EXPECT_TRUE(log.Has("Prefabs/Entities/NotJson could not be loaded"));
    const auto& templates = EntityManager::Instance()->pooledTemplates;
    // Six files are in the folder, but the two broken ones are only reported and get no pool.
    ASSERT_EQ(templates.size(), 4u);
    for (const PooledTemplate& t : templates) {
        const PoolManager::Pool* pool = PoolManager::FindPool(t.prefab.get());
        ASSERT_NE(pool, nullptr) << t.type->name();
        EXPECT_EQ(pool->Count(), 3) << t.type->name();
        for (const auto& c : pool->list())
            EXPECT_FALSE(c->item->activeInHierarchy());
    }
    // Warmed copies have not woken up: the first hand-out is their first enable.
    EXPECT_EQ(EntityManager::Create<TestVirus>()->enables, 1);

    // A second warm-up is refused and leaves the pools as they are.
    log.lines.clear();
    // The pool still holds 3 copies afterwards, so the second call neither adds 5 nor tops up to
    // 5.
    EntityManager::WarmPoolAll(5);
    EXPECT_TRUE(log.Has("Pool for prefab TestVirus has already been created"));
    EXPECT_EQ(PoolOf(TestVirus::StaticType())->Count(), 3);
}

TEST_F(Entities, TemplateRootTakesNewCopiesWithAFreshTransform) {
    LogCapture log;
    GameObject* layer = GameObject::Create("BulletLayer");
    layer->rectTransform().SetPosition({100, 200});
    EntityManager::SetTemplateRoot(TestBullet::StaticType(), layer);

    TestBullet* b = TestBullet::Create();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->parent(), layer);
    // The new copy lands on the layer's own position, with no offset left over from the template.
    EXPECT_EQ(b->rectTransform().position(), (Vector2{100, 200}));

    // Already under its root: it keeps where it was left.
    b->rectTransform().SetPosition({150, 250});
    b->rectTransform().localScale = {2, 2, 1};
    // Recycling leaves the copy under the layer with its position and scale untouched, so code
    // that reuses one has to place it again itself.
    b->Recycle();
    TestBullet* again = TestBullet::Create();
    ASSERT_EQ(again, b);
    EXPECT_EQ(again->rectTransform().position(), (Vector2{150, 250}));
    EXPECT_EQ(again->rectTransform().localScale, (Vector3{2, 2, 1}));
}

TEST_F(Entities, ExplosionTurnsToAWholeAngleAndRecyclesItselfAfterItsLiveTime) {
    LogCapture log;
    TestSpark* spark = TestSpark::Create();
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->liveTime, 0.5f);
    float angle = spark->rectTransform().localEulerAngles.z;
    // Equal to its own floor means a whole number of degrees. The bounds below include 359 but not
    // 360, which would be the same as 0.
    EXPECT_EQ(angle, std::floor(angle));
    EXPECT_GE(angle, 0);
    EXPECT_LE(angle, 359);

    test::RunFrames(20, 0.02); // 0.4 s
    EXPECT_EQ(EntityManager::Count<TestSpark>(), 1);
    // Ten more frames make 0.6 s in all, past the live time of 0.5 s.
    test::RunFrames(10, 0.02);
    EXPECT_EQ(EntityManager::Count<TestSpark>(), 0);
    EXPECT_FALSE(spark->gameObject()->activeSelf());
}

TEST_F(Entities, AShotThatRecyclesItsVirusMidStepHidesItFromTheOtherShots) {
    LogCapture log;
    TestBullet* killer = TestBullet::Create();
    TestBullet* second = TestBullet::Create();
    killer->kills = true;
    // The box is 10 by 30, so at y -40 it reaches from -55 up to -25. The virus has a radius of 50
    // around the origin, so both bullets overlap it from the start.
    killer->rectTransform().SetPosition({0, -40});
    second->rectTransform().SetPosition({10, -40});
    TestVirus* virus = EntityManager::Create<TestVirus>();
    virus->rectTransform().SetPosition({0, 0});

    // Both contacts arise in this one step. The killer gets its call first and recycles the virus,
    // so the second bullet must get none.
    test::RunFrame();
    EXPECT_EQ(killer->hits, 1);
    EXPECT_EQ(second->hits, 0); // the virus was gone before its turn
    EXPECT_EQ(EntityManager::Count<TestVirus>(), 0);
    EXPECT_EQ(TestVirus::sRecycles, 1);

    // The same copy, handed out again on the same spot, is a new contact for both shots.
    killer->kills = false;
    TestVirus* back = EntityManager::Create<TestVirus>();
    ASSERT_EQ(back, virus);
    test::RunFrame();
    // The counts are running totals: one more contact for each bullet since the first frame, which
    // needs the old contact to have been forgotten.
    EXPECT_EQ(killer->hits, 2);
    EXPECT_EQ(second->hits, 1);
}

TEST_F(Entities, CreatingAndRecyclingAtPeakCountAllocatesNothing) {
    LogCapture log;
    std::vector<EntityBase*> live;
    // One round makes 40 of each kind, gives them all back and runs a frame, so the frame's own
    // work is measured too.
    auto cycle = [&] {
        for (int i = 0; i < 40; ++i) {
            live.push_back(EntityManager::Create<TestVirus>());
            live.push_back(EntityManager::Create<TestBullet>());
        }
        for (EntityBase* e : live)
            e->Recycle();
        // clear keeps the vector's capacity, so later rounds fill it without allocating.
        live.clear();
        test::RunFrame();
    };
    cycle(); // pools, registry lists and the update list grow to the peak here
    cycle();
    // Read only after the two warm-up rounds, so the difference covers just the ten rounds below.
    uint64_t before = test::AllocationCount();
    for (int i = 0; i < 10; ++i)
        cycle();
    EXPECT_EQ(test::AllocationCount() - before, 0u);
    // Twelve rounds ran, yet the pool holds only the 40 copies of a single round.
    EXPECT_EQ(PoolOf(TestVirus::StaticType())->Count(), 40);
}

} // namespace
