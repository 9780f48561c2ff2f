// Text bindings to named sources, and the by-name reflection they and the buttons build on.
#include "UiFrameworkFixture.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "ui/DataBindManager.h"
#include "ui/DataBinder.h"
#include "ui/ReflectionExtension.h"

namespace tavrine {
namespace {

// A nested value for paths with more than one step, such as stats.kills. As a whole it is an
// object and cannot be shown as text, which the type error case relies on.
struct Stats {
    int kills = 3;
    std::string label = "best";
};
// Generates the JSON conversions, keyed by member name. They let the stats field be read as JSON
// and its members be found by the names used in a path.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stats, kills, label)

class BindSource : public Component {
    TAVRINE_TYPE(BindSource)

public:
    int level = 12;
    // Widened to double, 0.1f is about 0.10000000149, so the expected label "0.1" also checks that
    // the number is printed at float precision.
    float ratio = 0.1f;
    bool vip = true;
    std::string title = "Ace";
    Stats stats;
    int Twice(int v) const { return v * 2; }
    int pokes = 0;
    void Poke() { ++pokes; }
};

// The lambda runs once, as the initializer of the static, so that the several registration steps
// below are not repeated on later calls.
const TypeInfo& BindSource::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info =
            RegisterClass<BindSource, Component>("Tavrine.Test.BindSource", &Component::StaticType())
                .Field("level", &BindSource::level)
                .Field("ratio", &BindSource::ratio)
                .Field("vip", &BindSource::vip)
                .Field("title", &BindSource::title)
                .Field("stats", &BindSource::stats)
                .Method("Poke", &BindSource::Poke);
        // A member that exists but reads as null. A path going through it fails for want of data,
        // not for an unknown name.
        MemberInfo none;
        none.name = "record";
        none.get = [](const void*) { return nlohmann::json(); };
        info.AddMember(std::move(none));
        // Twice takes an argument and returns a value, and is registered through
        // ReflectionExtension so that it can be invoked by name with JSON arguments.
        ReflectionExtension::Method(info, "Twice", &BindSource::Twice);
        return info;
    }();
    return t;
}

class uiframework_Binding : public test::UiFrameworkTest {
protected:
    BindSource* source = nullptr;
    void SetUp() override {
        UiFrameworkTest::SetUp();
        source = GameObject::Create("Source")->AddComponent<BindSource>();
        DataBindManager::Instance()->AddData("player", source);
    }
    // Returns a binder on a new label. The object is inactive while the binder is set up, because
    // a WhenEnabled binder reads its source at the moment of activation and needs name and path by
    // then. The starting text "before" makes a label that was never written recognizable.
    DataBinder* MakeBinder(const std::string& name, const std::string& path, const std::string& format,
                           DataBinder::ValidateType when = DataBinder::ValidateType::Once) {
        GameObject* g = GameObject::Create("Label");
        g->SetActive(false);
        g->AddComponent<Text>()->text = "before";
        auto* b = g->AddComponent<DataBinder>();
        b->SetBindName(name);
        b->SetBindPath(path);
        b->SetFormat(format);
        b->SetValidateType(when);
        g->SetActive(true);
        return b;
    }
};

// The logged message gives the whole path and, in brackets, the step where the lookup stopped:
// stats.deaths stops at deaths, which is unknown, while record.count stops at record, which is
// null. An unknown source is reported by its name alone. An empty path neither writes nor logs
// anything. After any failure the label keeps its old text.
TEST_F(uiframework_Binding, ShowsValuesAlongThePathAndLogsEachKindOfFailureLeavingTheText) {
    struct Case {
        const char* name;
        const char* path;
        const char* format;
        const char* text;  // what the label shows
        const char* error; // what is logged, if anything
    } cases[] = {
        {"player", "level", "", "12", nullptr},
        {"player", "level", "x{0}", "x12", nullptr},
        {"player", "ratio", "", "0.1", nullptr},
        {"player", "vip", "", "True", nullptr},
        {"player", "title", "[{0}]", "[Ace]", nullptr},
        {"player", "stats.kills", "", "3", nullptr},
        {"player", "stats", "", "before", "绑定数据类型错误！ stats(stats)"},
        {"player", "stats.deaths", "", "before", "绑定路径错误！ stats.deaths(deaths)"},
        {"player", "levels", "", "before", "绑定路径错误！ levels(levels)"},
        {"player", "record.count", "", "before", "绑定数据为空！ record.count(record)"},
        {"ghost", "level", "", "before", "绑定数据不存在！ ghost"},
        {"player", "", "", "before", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.path);
        // Cleared before the binder is made, so the comparison with a single message also shows
        // that enabling a Once binder logs nothing by itself and only Refresh does.
        errors.clear();
        DataBinder* b = MakeBinder(c.name, c.path, c.format);
        b->Refresh();
        EXPECT_EQ(b->GetComponent<Text>()->text, c.text);
        if (c.error) {
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(uiframework_Binding, RefreshesOnItsSchedule) {
    DataBinder* once = MakeBinder("player", "level", "", DataBinder::ValidateType::Once);
    DataBinder* late = MakeBinder("player", "level", "", DataBinder::ValidateType::EachFrameLate);
    DataBinder* enabled = MakeBinder("player", "level", "", DataBinder::ValidateType::WhenEnabled);
    EXPECT_EQ(enabled->GetComponent<Text>()->text, "12"); // filled as it was enabled
    // The Once binder reads the source in this frame and never again, so the change to 13 below
    // does not reach it.
    test::RunFrame();
    EXPECT_EQ(once->GetComponent<Text>()->text, "12");
    source->level = 13;
    test::RunFrame();
    EXPECT_EQ(once->GetComponent<Text>()->text, "12");
    EXPECT_EQ(late->GetComponent<Text>()->text, "13");
    EXPECT_EQ(enabled->GetComponent<Text>()->text, "12");
    // Only a new activation makes the WhenEnabled binder read again. The frame run since the
    // change left it at 12.
    enabled->gameObject()->SetActive(false);
    enabled->gameObject()->SetActive(true);
    EXPECT_EQ(enabled->GetComponent<Text>()->text, "13");
}

TEST_F(uiframework_Binding, AFailingEveryFrameBindingLogsEveryFrameAndRecoversWhenTheSourceArrives) {
    DataBinder* b = MakeBinder("later", "level", "", DataBinder::ValidateType::EachFrame);
    test::RunFrames(3);
    // Exactly one message for each of the three frames: the binder neither gives up after a
    // failure nor logs on activation.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "绑定数据不存在！ later"), 3);
    DataBindManager::Instance()->AddData("later", source);
    test::RunFrame();
    EXPECT_EQ(b->GetComponent<Text>()->text, "12");
}

TEST_F(uiframework_Binding, ASecondSourceUnderOneNameIsIgnoredAndDestroyedSourcesReadAsNone) {
    auto* other = GameObject::Create("Other")->AddComponent<BindSource>();
    other->level = 99;
    DataBindManager* m = DataBindManager::Instance();
    // The name is taken, so the first source stays. It has to be removed before another can be
    // registered under the same name.
    m->AddData("player", other);
    EXPECT_EQ(m->Get("player").object, static_cast<void*>(source));
    m->RemoveData("player");
    m->AddData("player", other);
    EXPECT_EQ(m->Get("player").object, static_cast<void*>(other));
    GameObject::Destroy(other->gameObject());
    test::RunFrame();
    // The name was not removed by hand. Once its object has been destroyed, the lookup gives an
    // empty result and not the stale pointer.
    EXPECT_FALSE(m->Get("player"));
}

TEST_F(uiframework_Binding, PreparedSourcesAreRegisteredWhenTheManagerIsMade) {
    // SetUp has already brought a manager into being. The world is reset so that the one built
    // here becomes the instance.
    test::ResetWorld();
    GameObject* g = GameObject::Create("Binds");
    g->SetActive(false);
    auto* src = GameObject::Create("Src")->AddComponent<BindSource>();
    auto* m = g->AddComponent<DataBindManager>();
    // The second entry repeats the name "a" with a null object and must not displace the first.
    // The list is filled before activation, which is when it is registered.
    m->prepareBind = {{"a", src}, {"a", nullptr}, {"b", src}};
    g->SetActive(true);
    EXPECT_EQ(DataBindManager::Instance(), m);
    EXPECT_EQ(m->Get("a").object, static_cast<void*>(src));
    EXPECT_EQ(m->Get("b").object, static_cast<void*>(src));
}

TEST_F(uiframework_Binding, ReflectionCallsAndReadsByNameAndLogsWhatIsMissing) {
    using R = ReflectionExtension;
    nlohmann::json four = 4;
    // Arguments travel as a span of JSON values, here a view of the single value 4, and the result
    // is converted to the type asked for.
    EXPECT_EQ(R::ReflectInvokeMethod<int>(source, "Twice", std::span(&four, 1)), 8);
    EXPECT_TRUE(R::ReflectInvokeMethod(source, "Poke"));
    EXPECT_EQ(source->pokes, 1);
    EXPECT_EQ(R::ReflectField<int>(source, "level"), 12);
    EXPECT_EQ(R::ReflectProperty<std::string>(source, "title"), "Ace");
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(R::ReflectInvokeMethod(source, "Jump"));
    EXPECT_FALSE(R::ReflectField<int>(source, "speed"));
    EXPECT_FALSE(R::ReflectProperty<int>(source, "speed"));
    EXPECT_FALSE(R::ReflectField<int>(nullptr, "level"));
    EXPECT_FALSE(R::ReflectInvokeMethod(source, "Twice"));       // wrong argument count
    EXPECT_FALSE(R::ReflectField<std::string>(source, "level")); // wrong type
    // Six failing calls, one message each, in call order. The check comes before the indexing
    // below: errors[3] belongs to the null object and errors[5] to the int read as a string.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "BindSource no Method named Jump.");
    EXPECT_EQ(errors[1], "BindSource no Field named speed.");
    EXPECT_EQ(errors[2], "BindSource no Property named speed.");
    EXPECT_EQ(errors[3], "reflection obj is null.");
    EXPECT_NE(errors[5].find("cast"), std::string::npos);
}

} // namespace
} // namespace tavrine
