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
