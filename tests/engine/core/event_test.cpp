/*
 * Checks that an Event passes its payload to the current handlers and that a handler lives as long
 * as the Subscription returned for it. Subscribe hands out that object, Raise calls the handlers,
 * and destroying or resetting the object ends the link, even in the middle of a raise or after the
 * event itself is gone.
 */
#include "engine/core/Event.hpp"

#include <gmock/gmock.h>

#include <optional>

namespace engine {
namespace {

TEST(Event, RaiseWithoutSubscribersDoesNothingAndHandlersGetThePayload) {
  Event<int, std::string> changed;
  changed.Raise(1, "nobody");
  std::vector<std::string> seen;
  Subscription s = changed.Subscribe([&](int n, std::string t) { seen.push_back(std::to_string(n) + t); });
  changed.Raise(2, "x");
  EXPECT_EQ(std::vector<std::string>{"2x"}, seen);
}

TEST(Event, SubscriptionEndsWithItsSubscriber) {
  Event<> ping;
  int calls = 0;
  struct Listener {
    Subscription sub;
  };
  {
    auto listener = std::make_unique<Listener>();
    listener->sub = ping.Subscribe([&] { ++calls; });
    ping.Raise();
  }
  ping.Raise();
  EXPECT_EQ(1, calls);
  EXPECT_FALSE(ping.HasSubscribers());
}

TEST(Event, HandlersMaySubscribeAndUnsubscribeDuringARaise) {
  Event<> ping;
  std::vector<std::string> order;
  std::optional<Subscription> second;
  // Declared outside the handler because a Subscription local to it would end the new link as soon
  // as the handler returned.
  Subscription late;
  Subscription first = ping.Subscribe([&] {
    order.push_back("first");
    second.reset();  // the second handler is gone before its turn
    // A handler added during a raise has to wait for the next one, so "late" is missing from the
    // first result.
    late = ping.Subscribe([&] { order.push_back("late"); });
  });
  second = ping.Subscribe([&] { order.push_back("second"); });
  ping.Raise();
  EXPECT_EQ((std::vector<std::string>{"first"}), order);
  order.clear();
  // Left in place, the first handler would run again and add a second "first" to the list.
  first.Reset();
  ping.Raise();
  EXPECT_EQ((std::vector<std::string>{"late"}), order);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription s;
  {
    Event<> shortLived;
    s = shortLived.Subscribe([] {});
  }
  s.Reset();
  EXPECT_FALSE(s.Active());
}

}  // namespace
}  // namespace engine
