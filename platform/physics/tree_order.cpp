#include "platform/physics/tree_order.h"

namespace kh {

namespace {

int depthOf(const SceneObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

}  // namespace

bool drawnAfter(const SceneObject& a, const SceneObject& b) {
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  int dx = depthOf(x), dy = depthOf(y);
  for (; dx > dy; --dx) {
    if (x->parent() == y) return true;  // b is an ancestor of a: a comes after it
    x = x->parent();
  }
  for (; dy > dx; --dy) {
    if (y->parent() == x) return false;  // a is an ancestor of b
    y = y->parent();
  }
  if (x == y) return false;
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
    if (!x || !y) return false;  // different trees: no order
  }
  return x->siblingIndex() > y->siblingIndex();
}

}  // namespace kh
