// GameEvent: subscription order, changes to the subscriber list during a raise, and the
// Subscription that ties a subscriber to a scope.
#include "platform/core/game_event.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace kh {
namespace {

using ::testing::ElementsAre;

TEST(GameEvent, SubscribersRunInSubscriptionOrderAndAnEmptyRaiseDoesNothing) {
  GameEvent e;
  e.raise();  // nobody listens
  std::vector<int> calls;
  // `i` is captured by value because each subscriber outlives its loop pass; a reference to it
  // would dangle by the time of the raise.
  for (int i = 0; i < 4; ++i) e.subscribe([&calls, i] { calls.push_back(i); });
  e.raise();
  e.raise();
  EXPECT_THAT(calls, ElementsAre(0, 1, 2, 3, 0, 1, 2, 3));
}

TEST(GameEvent, UnsubscribingDuringARaiseIsSafeAndSkipsThoseNotYetCalled) {
  GameEvent e;
  std::vector<std::string> calls;
  // The tokens are declared first so that the lambda can capture them by reference. It reads them
  // only during the raise, when both have been assigned.
  GameEvent::Token self = 0, later = 0;
  e.subscribe([&] { calls.push_back("first"); });
  self = e.subscribe([&] {
    calls.push_back("self");
    e.unsubscribe(self);
    e.unsubscribe(later);
  });
  e.subscribe([&] { calls.push_back("third"); });
  later = e.subscribe([&] { calls.push_back("later"); });
  e.raise();
  EXPECT_THAT(calls, ElementsAre("first", "self", "third"));
  EXPECT_EQ(e.subscriberCount(), 2u);
  calls.clear();
  e.raise();
  EXPECT_THAT(calls, ElementsAre("first", "third"));
}

TEST(GameEvent, SubscribingDuringARaiseTakesEffectFromTheNextRaise) {
  GameEvent e;
  int added = 0;
  e.subscribe([&] {
    // The first raise sees one subscriber and adds a second, which is not called yet. The next
    // sees two, adds a third and calls the second, so `added` is 1. The limit of 3 stops further
    // growth.
    if (e.subscriberCount() < 3) e.subscribe([&] { ++added; });
  });
  e.raise();
  EXPECT_EQ(added, 0);
  e.raise();
  EXPECT_EQ(added, 1);
}

TEST(GameEvent, RaiseFromInsideARaiseReachesEverySubscriber) {
  GameEvent e;
  std::vector<int> calls;
  int depth = 0;
  GameEvent::Token second = 0;
  e.subscribe([&] {
    calls.push_back(1);
    // The depth test lets only the first call raise again, or the recursion would not end. The
    // outer call logs 1, the nested raise logs 1 and 2, and the outer one then skips the removed
    // subscriber.
    if (depth++ == 0) e.raise();
  });
  second = e.subscribe([&] {
    calls.push_back(2);
    e.unsubscribe(second);  // inside the nested raise: the outer one must skip it too
  });
  e.raise();
  EXPECT_THAT(calls, ElementsAre(1, 1, 2));
  EXPECT_EQ(e.subscriberCount(), 1u);
}

TEST(GameEvent, SubscriptionUnsubscribesWhenItGoes) {
  GameEvent e;
  int calls = 0;
  {
    Subscription<GameEvent> s(e, e.subscribe([&] { ++calls; }));
    EXPECT_TRUE(s.active());
    e.raise();
  }
  e.raise();
  EXPECT_EQ(calls, 1);

  Subscription<GameEvent> kept;
  {
    Subscription<GameEvent> moved(e, e.subscribe([&] { ++calls; }));
    kept = std::move(moved);  // the moved-from one must not unsubscribe
  }
  e.raise();
  EXPECT_EQ(calls, 2);
  // The sum shows whether the old subscriber is gone: 2 + 10 is 12, while a leftover one would
  // make it 13.
  kept = Subscription<GameEvent>(e, e.subscribe([&] { calls += 10; }));  // replacing drops the old one
  e.raise();
  EXPECT_EQ(calls, 12);
  kept.reset();
  EXPECT_FALSE(kept.active());
  e.raise();
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(e.subscriberCount(), 0u);
}

TEST(GameEvent, SubscriptionReleasedInsideARaiseIsSafe) {
  GameEvent e;
  std::vector<int> calls;
  // It starts empty so that the first lambda can capture it, and is filled before the raise. The
  // event is declared above both subscriptions and so outlives them.
  Subscription<GameEvent> later;
  Subscription<GameEvent> first(e, e.subscribe([&] {
    calls.push_back(1);
    later.reset();
  }));
  later = Subscription<GameEvent>(e, e.subscribe([&] { calls.push_back(2); }));
  e.raise();
  EXPECT_THAT(calls, ElementsAre(1));
}

TEST(GameEvent, ObjectEventPassesTheObject) {
  Scene scene;
  SceneObject& o = scene.createObject("Key");
  GameEventObj e;
  std::vector<std::string> seen;
  e.subscribe([&](SceneObject* x) { seen.push_back(x ? x->name() : "none"); });
  e.raise(&o);
  e.raise(nullptr);
  EXPECT_THAT(seen, ElementsAre("Key", "none"));
}

TEST(GameEvent, ClearDropsEverySubscriberAlsoDuringARaise) {
  GameEvent e;
  std::vector<int> calls;
  e.subscribe([&] {
    calls.push_back(1);
    // The running subscriber removes itself along with the rest, so the second is never reached
    // and a later raise adds nothing.
    e.clear();
  });
  e.subscribe([&] { calls.push_back(2); });
  e.raise();
  EXPECT_THAT(calls, ElementsAre(1));
  EXPECT_EQ(e.subscriberCount(), 0u);
  e.raise();
  EXPECT_THAT(calls, ElementsAre(1));
}

}  // namespace
}  // namespace kh
