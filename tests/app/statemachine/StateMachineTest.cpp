/*
 * Checks in which order a state machine exits, enters, updates and reports its states, including
 * changes made from inside those calls. Probe and JournalMachine write to the fixture's shared
 * journal, and one-shot hooks on a probe let a test change the machine in the middle of a
 * callback. The later tests work on the callback lists directly: removal and adding during a
 * raise, and listeners called by name on a component that may be destroyed.
 */
#include "app/statemachine/StateMachine.h"
#include "app/statemachine/State.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/ComponentLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrine {
namespace {

using Journal = std::vector<std::string>;

// A state that writes what happens to it into a shared journal; hooks let a test act from inside.
class Probe : public State {
public:
    Probe(std::string name, Journal& journal) : mName(std::move(name)), mJournal(journal) {}
    ~Probe() override {
        // The flag lives outside the probe, so a test can read it after the probe is gone.
        if (destroyed) *destroyed = true;
    }

    void OnEnter() override {
        State::OnEnter();
        mJournal.push_back(mName + ".enter");
        // The hook is emptied before it is called, so it runs once even if the state is entered
        // again from inside it. The callable itself stays alive in the temporary until the call
        // ends.
        if (onEnterHook) std::exchange(onEnterHook, nullptr)();
    }
    void OnExit() override {
        State::OnExit();
        mJournal.push_back(mName + ".exit");
    }
    void OnUpdate(float deltaTime) override {
        State::OnUpdate(deltaTime);
        // std::to_string prints six decimals, so 0.5 becomes "0.500000" and is cut to "0.50".
        mJournal.push_back(mName + ".update " + std::to_string(deltaTime).substr(0, 4));
        if (onUpdateHook) {
            std::exchange(onUpdateHook, nullptr)();
            // Still alive after replacing itself: the machine's own reference is gone by now.
            mJournal.push_back(mName + ".after-change" + (destroyed && *destroyed ? " (dead)" : ""));
        }
    }

    const std::string& name() const { return mName; }
    std::function<void()> onEnterHook, onUpdateHook;
    // Optional; when set, the bool it points to must outlive the probe, because the destructor
    // writes to it.
    bool* destroyed = nullptr;

private:
    std::string mName;
    Journal& mJournal;
};

class JournalMachine : public StateMachine<Probe> {
public:
    explicit JournalMachine(Journal& journal) : mJournal(journal) {}

protected:
    void OnStateChanged(Probe* last, Probe* current) override {
        // Reads the name of the outgoing state, so that state must still be alive when the change
        // is reported, even if the machine held its last reference.
        mJournal.push_back("changed " + (last ? last->name() : "none") + "->" +
                           (current ? current->name() : "none"));
    }

private:
    Journal& mJournal;
};

class StateMachineTest : public ::testing::Test {
protected:
    std::shared_ptr<Probe> Make(const std::string& name) { return std::make_shared<Probe>(name, journal); }
    Journal journal;
    // Comes after the journal so that it is destroyed first, together with the probes it still
    // holds.
    JournalMachine machine{journal};
};

TEST_F(StateMachineTest, ChangeExitsThenEntersThenReports) {
    auto a = Make("A"), b = Make("B");
    machine.SetCurrentState(a);
    machine.SetCurrentState(b);
    machine.SetCurrentState(b); // the same state again: out and back in
    // Changing to null exits B and reports, with no enter in between.
    machine.SetCurrentState(nullptr);
    EXPECT_EQ(journal, (Journal{"A.enter", "changed none->A", "A.exit", "B.enter", "changed A->B", "B.exit",
                                "B.enter", "changed B->B", "B.exit", "changed B->none"}));
    EXPECT_EQ(machine.currentState(), nullptr);
}

TEST_F(StateMachineTest, ChangeFromInsideOnEnterReportsTheWinnerToTheOuterChange) {
    auto a = Make("A"), b = Make("B");
    a->onEnterHook = [&] { machine.SetCurrentState(b); };
    machine.SetCurrentState(a);
    // The inner change finishes completely, with its own report A->B, before the outer one
    // resumes. The outer change still remembers "none" as its start but reports the state that is
    // current by then, giving none->B.
    EXPECT_EQ(journal, (Journal{"A.enter", "A.exit", "B.enter", "changed A->B", "changed none->B"}));
    EXPECT_EQ(machine.currentState(), b.get());
}

TEST_F(StateMachineTest, StateThatReplacesItselfInOnUpdateLivesUntilItReturns) {
    bool destroyed = false;
    auto a = Make("A");
    a->destroyed = &destroyed;
    a->onUpdateHook = [&] { machine.SetCurrentState(Make("B")); };
    // Moved rather than copied: a reference left in the test would keep A alive and hide an early
    // release.
    machine.SetCurrentState(std::move(a)); // the machine holds the only reference
    machine.OnUpdate(0.5f);
    EXPECT_TRUE(destroyed);
    // No " (dead)" mark follows A.after-change, so A outlived its own replacement. B gets no
    // update in this round, having been entered halfway through it.
    EXPECT_EQ(journal, (Journal{"A.enter", "changed none->A", "A.update 0.50", "A.exit", "B.enter",
                                "changed A->B", "A.after-change"}));
}

TEST_F(StateMachineTest, StateTimeCountsWithoutAStateAndRestartsOnChange) {
    // Time accumulates with no state set: 0.5 + 0.25 = 0.75. The change to A then starts again
    // from zero.
    machine.OnUpdate(0.5f);
    machine.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(machine.currentStateTime(), 0.75f);
    auto a = Make("A");
    machine.SetCurrentState(a);
    EXPECT_EQ(machine.currentStateTimeDouble(), 0.0);
    machine.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(machine.currentStateTime(), 0.25f);
    EXPECT_EQ(journal.back(), "A.update 0.25");
    // Setting the state that is already current counts as a change and restarts the time as well.
    machine.SetCurrentState(a);
    EXPECT_EQ(machine.currentStateTime(), 0.0f);
}

TEST_F(StateMachineTest, MachinesNestAsStates) {
    StateMachine<StateMachine<Probe>> outer;
    auto inner = std::make_shared<StateMachine<Probe>>();
    inner->SetCurrentState(Make("A"));
    outer.SetCurrentState(inner);
    // The outer machine treats the inner one as its state and passes the 0.25 on, which moves the
    // inner clock and then reaches A.
    outer.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(inner->currentStateTime(), 0.25f);
    EXPECT_EQ(journal.back(), "A.update 0.25");
}

TEST(StateCallbacksTest, ListenersHearEnterExitAndUpdate) {
    State state;
    Journal heard;
    auto enter = state.onEnter().AddListener([&] { heard.push_back("enter"); });
    state.onExit().AddListener([&] { heard.push_back("exit"); });
    state.onUpdate().AddListener(
        [&](float dt) { heard.push_back("update " + std::to_string(dt).substr(0, 3)); });
    state.OnEnter();
    state.OnUpdate(0.5f);
    state.OnExit();
    // Once removed by its id, the listener misses the second OnEnter, so "enter" is heard once.
    state.onEnter().RemoveListener(enter);
    state.OnEnter();
    EXPECT_EQ(heard, (Journal{"enter", "update 0.5", "exit"}));
    // An empty callable is refused, and id 0 stands for no listener.
    EXPECT_EQ(state.onEnter().AddListener(nullptr), 0u);
}

TEST(StateCallbacksTest, ListenersMayChangeTheListWhileItIsRaised) {
    CallbackList<> list;
    Journal heard;
    // Captured by reference, since the id is known only after the first listener has been added.
    CallbackList<>::ListenerId second = 0;
    list.AddListener([&] {
        heard.push_back("first");
        list.RemoveListener(second); // not run any more, this time already
        list.AddListener([&] { heard.push_back("late"); });
    });
    second = list.AddListener([&] { heard.push_back("second"); });
    CallbackList<>::ListenerId self = 0;
    self = list.AddListener([&] {
        heard.push_back("once");
        list.RemoveListener(self);
    });
    list.Invoke();
    EXPECT_EQ(heard, (Journal{"first", "once"}));
    heard.clear();
    list.Invoke();
    EXPECT_EQ(heard.front(), "first");
    EXPECT_EQ(heard[1], "late"); // added during the first raise, runs from the second on
    // After the first raise "first" and one "late" remain. The second raise runs both and "first"
    // adds another "late", which makes three.
    EXPECT_EQ(list.listenerCount(), 3);
}

class CallTarget : public Component {
    TAVRINE_TYPE(CallTarget)

public:
    void Hit() { ++hits; }
    int hits = 0;
};

const TypeInfo& CallTarget::StaticType() {
    // The static registers the class once, on the first call. The string given to Method is what
    // persistent listeners look up.
    static TypeInfo& t =
        RegisterClass<CallTarget, Component>("Tavrine.Tests.CallTarget", &Component::StaticType())
            .Method("Hit", &CallTarget::Hit);
    return t;
}

TEST(StateCallbacksTest, SceneListenersCallByNameAndGoQuietWithTheirTarget) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    auto* target = GameObject::Create("Target")->AddComponent<CallTarget>();
    State state;
    state.onEnter().AddPersistentListener(target, "Hit");
    // No such method is registered: raising logs one warning and does not keep Hit from running.
    state.onEnter().AddPersistentListener(target, "Missing");
    state.OnEnter();
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(warnings.size(), 1u);

    GameObject::Destroy(target->gameObject());
    // Destroy only marks the object; this call carries out the pending destruction, so the next
    // raise meets a target that is really gone.
    ComponentLoop::ProcessDestroyed();
    state.OnEnter(); // the target is gone: nothing runs, nothing crashes
    EXPECT_EQ(warnings.size(), 1u);
    // The sink refers to the local warnings list and must be removed before that list goes out of
    // scope.
    Log::SetSink(nullptr);
    SceneManager::UnloadAll();
}

} // namespace
} // namespace tavrine
