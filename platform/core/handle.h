// Weak handles. Anything that can be removed (objects, behaviours) owns an Anchor;
// handles share the anchor and read as none from the moment the owner is removed,
// so a stale reference is a clean "no" instead of a dangling pointer.
#pragma once
#include <memory>

namespace kh {

struct Anchor {
  void* target = nullptr;
};

// Owned by the thing that handles point at; clears the anchor when it goes.
class AnchorOwner {
 public:
  explicit AnchorOwner(void* self) : anchor_(std::make_shared<Anchor>(Anchor{self})) {}
  ~AnchorOwner() { anchor_->target = nullptr; }
  AnchorOwner(const AnchorOwner&) = delete;
  AnchorOwner& operator=(const AnchorOwner&) = delete;
  void release() { anchor_->target = nullptr; }
  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::shared_ptr<Anchor> a) : anchor_(std::move(a)) {}

  T* get() const { return anchor_ ? static_cast<T*>(anchor_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isValid() const { return get() != nullptr; }
  void reset() { anchor_.reset(); }

  // Two handles are equal when they name the same live thing, or both read none.
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* p) { return a.get() == p; }

 private:
  std::shared_ptr<Anchor> anchor_;
};

}  // namespace kh
