// GameEvent: a multicast event. Subscribers run in subscription order; a subscriber
// may unsubscribe itself or others during a raise (those not yet called are skipped);
// raising with no subscriber does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kh {

class SceneObject;

template <class... Args>
class GameEventOf {
 public:
  using Callback = std::function<void(Args...)>;
  using Token = uint64_t;

  Token subscribe(Callback cb) {
    Token t = ++nextToken_;
    slots_->push_back({t, std::move(cb)});
    return t;
  }
  void unsubscribe(Token t) {
    for (auto& s : *slots_)
      if (s.token == t) s.token = 0;  // compacted after the raise, so a raise in progress stays valid
    if (raising_ == 0) compact();
  }
  void raise(Args... args) {
    auto slots = slots_;  // keeps the list alive if the event itself is reset inside a callback
    ++raising_;
    for (size_t i = 0, n = slots->size(); i < n; ++i) {
      if ((*slots)[i].token == 0) continue;
      auto cb = (*slots)[i].cb;  // copy: a subscribe inside the callback may grow the vector
      cb(args...);
    }
    --raising_;
    if (raising_ == 0) compact();
  }
  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& s : *slots_) n += s.token != 0;
    return n;
  }
  void clear() {
    for (auto& s : *slots_) s.token = 0;  // a raise in progress skips the rest
    slots_ = std::make_shared<std::vector<Slot>>();
  }

 private:
  struct Slot {
    Token token;
    Callback cb;
  };
  void compact() {
    std::erase_if(*slots_, [](const Slot& s) { return s.token == 0; });
  }
  std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
  Token nextToken_ = 0;
  int raising_ = 0;
};

using GameEvent = GameEventOf<>;
using GameEventObj = GameEventOf<SceneObject*>;

// Unsubscribes when it goes out of scope; a behaviour holds one to tie a subscription to its life.
template <class Event>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event& e, typename Event::Token t) : event_(&e), token_(t) {}
  Subscription(Subscription&& o) noexcept : event_(o.event_), token_(o.token_) { o.event_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      event_ = o.event_;
      token_ = o.token_;
      o.event_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { reset(); }
  void reset() {
    if (event_) event_->unsubscribe(token_);
    event_ = nullptr;
  }
  bool active() const { return event_ != nullptr; }

 private:
  Event* event_ = nullptr;
  typename Event::Token token_ = 0;
};

}  // namespace kh
