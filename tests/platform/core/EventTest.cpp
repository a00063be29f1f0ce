#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using engine::Event;

TEST(Event, ListenersRunInOrderAndChangesWaitForTheNextInvoke) {
    Event<int> e;
    std::vector<std::string> seen;
    engine::ListenerId second = 0;
    e.add([&](int v) {
        seen.push_back("a" + std::to_string(v));
        e.remove(second);                                      // takes effect next time
        e.add([&](int w) { seen.push_back("c" + std::to_string(w)); });
    });
    second = e.add([&](int v) { seen.push_back("b" + std::to_string(v)); });
    e.invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
    seen.clear();
    e.invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "c2"}));
    EXPECT_FALSE(e.remove(second));  // already gone
    e.removeAll();
    EXPECT_TRUE(e.empty());
    seen.clear();
    e.invoke(3);
    EXPECT_TRUE(seen.empty());
}

TEST(Event, ParameterlessEvent) {
    Event<> e;
    int n = 0;
    auto id = e.add([&] { ++n; });
    e();
    e.remove(id);
    e();
    EXPECT_EQ(n, 1);
}

// The list is not copied for an invoke, so what listeners do to it meanwhile must still keep
// the rule: a nested invoke is a next invoke (it sees what was added and skips what was
// removed before it), the outer one goes on with the listeners of its start, and a listener
// that grows the list far (its own cell moving if it lived in the list) runs on unharmed.
TEST(Event, ChangesDuringAnInvokeKeepTheRuleWhenInvokesNest) {
    Event<int> e;
    std::vector<std::string> seen;
    engine::ListenerId doomed = 0;
    const std::string name = "outer listener with a long name, so its state lives outside the function";
    e.add([&, name](int v) {
        seen.push_back("a" + std::to_string(v));
        if (v != 1) return;
        for (int i = 0; i < 100; ++i) e.add([](int) {});
        e.add([&](int w) { seen.push_back("late" + std::to_string(w)); });
        e.remove(doomed);
        e.invoke(2);  // nested: the late one runs, the removed one does not
        seen.push_back(name.substr(0, 5));
    });
    doomed = e.add([&](int v) { seen.push_back("doomed" + std::to_string(v)); });
    e.invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "late2", "outer", "doomed1"}));
    EXPECT_EQ(e.count(), 102u);
    EXPECT_FALSE(e.remove(doomed));

    // removeAll inside an invoke: the rest of this invoke still runs, the next runs none.
    Event<> f;
    int calls = 0;
    f.add([&] { ++calls, f.removeAll(); });
    f.add([&] { ++calls; });
    f();
    EXPECT_TRUE(f.empty());
    f();
    EXPECT_EQ(calls, 2);
}
