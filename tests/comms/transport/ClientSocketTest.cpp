#include "comms/transport/ClientSocket.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

// A listener may remove itself or a later one, add another, or raise the same event again: each raise hears the
// listeners that stood when it began and are still there when their turn comes.
TEST(SocketEventTest, ARaiseHearsTheListenersThatStoodWhenItBeganAndAreStillThere) {
    SocketEvent<int> event;
    std::vector<std::string> heard;
    int third = 0;
    int added = 0;
    const int first = event.Add([&](int value) {
        heard.push_back("first " + std::to_string(value));
        if (value == 1) {
            event.Remove(third);
            added = event.Add([&](int later) { heard.push_back("added " + std::to_string(later)); });
            event.Raise(2);
        }
    });
    event.Add([&](int value) { heard.push_back("second " + std::to_string(value)); });
    third = event.Add([&](int value) { heard.push_back("third " + std::to_string(value)); });

    event.Raise(1);
    EXPECT_THAT(heard, ElementsAre("first 1", "first 2", "second 2", "added 2", "second 1"));
    EXPECT_FALSE(event.IsListening(third));
    EXPECT_TRUE(event.IsListening(added));

    heard.clear();
    event.Remove(first);
    event.Raise(3);
    EXPECT_THAT(heard, ElementsAre("second 3", "added 3"));
}

} // namespace
} // namespace zuviva
