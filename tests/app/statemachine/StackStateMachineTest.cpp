/*
 * Runs a stack of states through pushes, pops and updates and compares the exact order of the
 * resulting events. Listeners on the states and the overridden hooks of the machine write to one
 * journal, so a single comparison shows how state callbacks and machine notifications interleave.
 * The journal is cleared where a test cares just about later steps.
 */
#include "app/statemachine/StackStateMachine.h"
#include "app/statemachine/StackState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavrine {
namespace {

using Journal = std::vector<std::string>;

const char* ActionName(StackAction a) {
    return a == StackAction::Push ? "push" : "pop";
}

// A stack state whose listeners write into a shared journal.
std::shared_ptr<StackState> Make(const std::string& name, Journal& journal) {
    // The listeners copy the name because they outlive this call, but hold the journal by
    // reference, so the journal must outlive the state.
    auto s = std::make_shared<StackState>();
    s->onEnter().AddListener(
        [&journal, name](StackAction a) { journal.push_back(name + ".enter " + ActionName(a)); });
    s->onExit().AddListener(
        [&journal, name](StackAction a) { journal.push_back(name + ".exit " + ActionName(a)); });
    s->onUpdate().AddListener([&journal, name](float) { journal.push_back(name + ".update"); });
    return s;
}

class JournalStack : public StackStateMachine<StackState> {
public:
    explicit JournalStack(Journal& journal) : mJournal(journal) {}

protected:
    // A null state is written as "none", which lets a test tell an empty entry from a real one.
    void OnStatePushed(StackState* s) override { mJournal.push_back(s ? "pushed" : "pushed none"); }
    void OnStatePopped(StackState* s) override { mJournal.push_back(s ? "popped" : "popped none"); }

private:
    Journal& mJournal;
};

class StackStateMachineTest : public ::testing::Test {
protected:
    // Declared before the stack, so it is built first and destroyed last; states released by the
    // stack never outlive the journal they write to.
    Journal journal;
    JournalStack stack{journal};
};

TEST_F(StackStateMachineTest, PushAndPopMoveTheTopWithTheirActions) {
    auto a = Make("A", journal), b = Make("B", journal);
    stack.PushState(a);
    stack.PushState(b);
    EXPECT_EQ(stack.currentState(), b.get());
    EXPECT_EQ(stack.underState(), a.get());
    EXPECT_EQ(stack.GetState(0), a.get());
    // Index 0 is the bottom of the stack. With two states, 2 is one past the top and answers null,
    // as does a negative index.
    EXPECT_EQ(stack.GetState(2), nullptr);
    EXPECT_EQ(stack.GetState(-1), nullptr);
    stack.OnUpdate(0.1f);
    stack.PopState();
    // Pushing B first exits A, then enters B, and the machine reports last. The update reaches B
    // alone, and the pop runs in the same order: exit, enter of the uncovered state, report.
    EXPECT_EQ(journal, (Journal{"A.enter push", "pushed", "A.exit push", "B.enter push", "pushed", "B.update",
                                "B.exit pop", "A.enter pop", "popped"}));
    EXPECT_EQ(stack.currentState(), a.get());
    EXPECT_EQ(stack.underState(), nullptr);
}

TEST_F(StackStateMachineTest, PoppingMoreThanThereIsStopsAtEmpty) {
    stack.PushState(Make("A", journal));
    stack.PushState(Make("B", journal));
    journal.clear();
    // Three pops are asked of two states: the third finds nothing and leaves no entry.
    stack.PopStates(3);
    EXPECT_EQ(journal, (Journal{"B.exit pop", "A.enter pop", "popped", "A.exit pop", "popped"}));
    EXPECT_EQ(stack.stateCount(), 0);
    EXPECT_EQ(stack.currentState(), nullptr);
    stack.PopState();
    stack.PopAllStates();
    stack.OnUpdate(0.1f);
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(StackStateMachineTest, NoneEntriesCountButAreSkipped) {
    auto a = Make("A", journal);
    stack.PushState(a);
    // The empty entry takes a place on the stack and still covers A, so A exits now and enters
    // again when the entry is popped.
    stack.PushState(nullptr);
    EXPECT_EQ(stack.stateCount(), 2);
    EXPECT_EQ(stack.currentState(), nullptr);
    stack.OnUpdate(0.1f);
    stack.PopAllStates();
    EXPECT_EQ(journal, (Journal{"A.enter push", "pushed", "A.exit push", "pushed none", "A.enter pop",
                                "popped none", "A.exit pop", "popped"}));
}

TEST_F(StackStateMachineTest, TimeRestartsOnEveryPushAndPop) {
    stack.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(stack.currentStateTime(), 0.5f);
    stack.PushState(Make("A", journal));
    EXPECT_EQ(stack.currentStateTimeDouble(), 0.0);
    stack.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(stack.currentStateTime(), 0.25f);
    stack.PopState();
    EXPECT_EQ(stack.currentStateTime(), 0.0f);
}

TEST_F(StackStateMachineTest, StateThatPopsItselfOnUpdateIsRemovedOnce) {
    auto a = Make("A", journal);
    auto b = std::make_shared<StackState>();
    b->onUpdate().AddListener([&](float) { stack.PopState(); });
    stack.PushState(a);
    stack.PushState(b);
    // The pop inside the listener drops the last reference while that listener is still running,
    // so the machine has to keep the state alive until its update returns. B writes no journal,
    // hence just A's entry and one "popped" below.
    b.reset(); // only the stack holds it now
    journal.clear();
    stack.OnUpdate(0.1f);
    EXPECT_EQ(stack.stateCount(), 1);
    EXPECT_EQ(stack.currentState(), a.get());
    EXPECT_EQ(journal, (Journal{"A.enter pop", "popped"}));
}

} // namespace
} // namespace tavrine
