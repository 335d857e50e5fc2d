/*
 * Turns one pointer sample per update into hover, press, drag and release, then hands the frame's
 * key edits to the focused field. A press records the control, scroll view, slider and event
 * target it landed on; later drags and the release act on these records, and the hit at release
 * only decides whether the press counts as a click. The records turn null when their object is
 * destroyed, so they are looked up anew at each event.
 */
#include "platform/scene/pointer_dispatch.h"

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scene/widgets.h"

namespace kh {

namespace {

bool catchesPointer(const SceneObject& o) {
  if (o.image() && o.image()->enabled() && o.image()->raycastTarget()) return true;
  if (o.text() && o.text()->enabled() && o.text()->raycastTarget()) return true;
  // A field takes the pointer even without an enabled image or text that is a raycast target.
  return o.inputField() != nullptr;
}

// Walks the shown tree in drawing order; the last hit wins (it is drawn on top).
void hitWalk(SceneObject& o, Vec2 p, SceneObject*& best) {
  // A miss here does not end the walk: children may reach beyond their parent, and an object of
  // zero width or height can still hold children that catch the pointer.
  if (o.size().x != 0 && o.size().y != 0 && catchesPointer(o) && o.containsWorldPoint(p)) best = &o;
  // A scroll view clips its content: nothing of it outside the viewport can be hit.
  if (o.scrollView() && o.size().x != 0 && !o.containsWorldPoint(p)) return;
  for (auto& c : o.children())
    if (c->activeInHierarchy()) hitWalk(*c, p, best);
}

template <class F>
SceneObject* firstUp(SceneObject* o, F pred) {
  for (; o; o = o->parent())
    if (pred(*o)) return o;
  return nullptr;
}

// A scroll view does not count as a control. press looks it up separately, so a button inside one
// can start either a click or a scroll.
bool isControl(const SceneObject& o) {
  return o.button() || o.toggle() || o.inputField() || o.slider();
}

}  // namespace

SceneObject* PointerDispatch::hitTest(Vec2 screen) const {
  Vec2 w = scene_.camera().screenToWorld(screen);
  SceneObject* best = nullptr;
  hitWalk(scene_.root(), w, best);
  return best;
}

void PointerDispatch::update() {
  Input& in = scene_.input();
  Vec2 at = in.pointerPosition();
  bool moved = !(at == lastAt_);
  SceneObject* hit = nullptr;
  bool needHit = in.pointerDown() || in.pointerUp() || (moved && (in.pointerHeld() || hovered_));
  // For a still pointer with no press or release the tree walk is skipped; hit stays null, and
  // none of the branches that read it run.
  if (needHit || moved) hit = hitTest(at);

  // Pointer enter: the object under the pointer changed.
  if (moved || in.pointerDown()) {
    SceneObject* target = firstUp(hit, [](const SceneObject& o) { return o.pointerEvents() != nullptr; });
    if (!target) target = hit;
    // Moving between two children of the same pointer-events object finds the same target, so it
    // is not entered again.
    if (target != hovered_.get()) {
      hovered_ = target ? target->ref() : ObjRef();
      if (target) {
        PointerEventData e{at, scene_.camera().screenToWorld(at)};
        ObjRef keep = target->ref();
        if (auto* pe = target->pointerEvents()) {
          // The listeners run from a copy, because one of them may change the list while it is
          // being walked.
          auto l = pe->onEnter;
          for (auto& f : l) f();
        }
        // A listener may have destroyed the target, so it is fetched again. The behaviours are
        // walked by index because a hook may add more.
        if (SceneObject* t = keep.get())
          for (size_t i = 0; i < t->behaviours().size(); ++i)
            if (t->behaviours()[i]->isLive()) t->behaviours()[i]->onPointerEnter(e);
      }
    }
  }

  if (in.pointerDown()) press(hit, at);
  else if (in.pointerHeld() && moved) drag(at);
  // Down and up in the same sample run press and then release, so a very short tap still clicks.
  if (in.pointerUp()) release(hit, at);
  // drag measures from lastAt_, so it may move on only after the drag. Edits come last, so a tap
  // that changes the focus also decides which field gets this frame's keys.
  lastAt_ = at;
  applyEdits();
}

void PointerDispatch::press(SceneObject* hit, Vec2 screen) {
  pressAt_ = screen;
  dragging_ = false;
  SceneObject* control = firstUp(hit, isControl);
  SceneObject* field = control && control->inputField() ? control : nullptr;
  // A tap anywhere but the focused field ends its edit.
  if (focused_ && focused_.get() != field) {
    SceneObject* f = focused_.get();
    // Cleared before endEdit, so code that runs from it already finds no focused field.
    focused_ = {};
    if (f && f->inputField()) f->inputField()->endEdit();
  }
  // Kept even for a button that takes no taps, since release must still reach its refuse().
  pressed_ = control ? control->ref() : ObjRef();
  if (control && control->button() && control->button()->acceptsTaps()) control->button()->setPressed(true);
  SceneObject* sc = firstUp(hit, [](const SceneObject& o) { return o.scrollView() != nullptr; });
  scroll_ = sc ? sc->ref() : ObjRef();
  SceneObject* sl = control && control->slider() && control->slider()->interactable() ? control : nullptr;
  slider_ = sl ? sl->ref() : ObjRef();
  // The slider jumps to the pressed point at once, without waiting for a move.
  if (sl) drag(screen);

  SceneObject* target = firstUp(hit, [](const SceneObject& o) { return o.pointerEvents() != nullptr; });
  if (!target) target = hit;
  pointerObj_ = target ? target->ref() : ObjRef();
  if (target) {
    PointerEventData e{screen, scene_.camera().screenToWorld(screen)};
    ObjRef keep = target->ref();
    if (auto* pe = target->pointerEvents()) {
      auto l = pe->onDown;
      for (auto& f : l) f();
    }
    if (SceneObject* t = keep.get())
      for (size_t i = 0; i < t->behaviours().size(); ++i)
        if (t->behaviours()[i]->isLive()) t->behaviours()[i]->onPointerDown(e);
  }
}

void PointerDispatch::drag(Vec2 screen) {
  if (SceneObject* sl = slider_.get()) {
    Vec2 w = scene_.camera().screenToWorld(screen);
    Vec2 local = sl->worldMatrix().inverse().apply(w);
    float width = sl->size().x;
    // Local x runs from the slider's centre. With a width of 200, x = 50 passes 0.75 and the left
    // edge, x = -100, passes 0.
    if (width > 0) sl->slider()->setValue(local.x / width + 0.5f);
    lastAt_ = screen;
    return;
  }
  SceneObject* sc = scroll_.get();
  if (!sc) return;
  // The distance is taken from the press point: 10 pixels away is still a click, 12 starts the
  // scroll. Once started, scrolling goes on even if the pointer comes back.
  if (!dragging_ && (screen - pressAt_).length() >= kDragThresholdPixels) {
    dragging_ = true;
    if (SceneObject* p = pressed_.get(); p && p->button()) p->button()->setPressed(false);
    pressed_ = {};  // a drag that scrolls does not click
  }
  if (!dragging_) return;
  // The pointer's move in the viewport's own units.
  Affine inv = sc->worldMatrix().inverse();
  // Only the move since the last update counts. A pointer 10 pixels from the press and then 13
  // along the same line scrolls by the last 3; the first 10 are not made up.
  Vec2 a = inv.apply(scene_.camera().screenToWorld(lastAt_));
  Vec2 b = inv.apply(scene_.camera().screenToWorld(screen));
  sc->scrollView()->scrollBy(b - a);
}

void PointerDispatch::release(SceneObject* hit, Vec2 screen) {
  SceneObject* control = pressed_.get();
  pressed_ = {};
  scroll_ = {};
  slider_ = {};
  if (control && control->button()) control->button()->setPressed(false);
  // Releasing on a child counts too, such as a button's label.
  bool over = control && (hit == control || control->isAncestorOf(hit));
  if (over && !dragging_) activate(*control);
  dragging_ = false;
  // The click above runs first. If it destroyed this object, no pointer-up follows; otherwise the
  // object gets it wherever the pointer was released.
  if (SceneObject* t = pointerObj_.get()) {
    pointerObj_ = {};
    PointerEventData e{screen, scene_.camera().screenToWorld(screen)};
    ObjRef keep = t->ref();
    if (auto* pe = t->pointerEvents()) {
      auto l = pe->onUp;
      for (auto& f : l) f();
    }
    if (SceneObject* o = keep.get())
      for (size_t i = 0; i < o->behaviours().size(); ++i)
        if (o->behaviours()[i]->isLive()) o->behaviours()[i]->onPointerUp(e);
  }
}

void PointerDispatch::activate(SceneObject& control) {
  // The branches exclude each other in this order: an object with both a button that takes taps
  // and a toggle only clicks.
  if (Button* b = control.button(); b && b->acceptsTaps()) {
    b->click();
  } else if (b && b->enabled() && !b->interactable()) {
    b->refuse();
  } else if (Toggle* t = control.toggle(); t && t->interactable()) {
    t->setIsOn(!t->isOn());
  } else if (InputField* f = control.inputField(); f && f->interactable() && control.activeInHierarchy()) {
    // After a tap, press has already ended the old edit. This covers activation without a press,
    // as from a key.
    if (SceneObject* old = focused_.get(); old && old != &control && old->inputField()) {
      focused_ = {};
      old->inputField()->endEdit();  // as a tap elsewhere ends it
    }
    setFocus(&control);
  }
}

void PointerDispatch::setKeyFocus(SceneObject* control) {
  if (keyFocus_.get() == control) return;
  keyFocus_ = control ? control->ref() : ObjRef();
  scene_.markChanged();  // the ring moves: draw again
}

void PointerDispatch::setFocus(SceneObject* field) {
  focused_ = field->ref();
  field->inputField()->focus();
}

void PointerDispatch::applyEdits() {
  SceneObject* f = focused_.get();
  // A field that was destroyed or hidden loses the keyboard without endEdit.
  if (!f || !f->inputField() || !f->activeInHierarchy()) {
    focused_ = {};
    return;
  }
  InputField& in = *f->inputField();
  if (!in.focused()) {
    focused_ = {};
    return;
  }
  for (auto& e : scene_.input().edits()) {
    switch (e.kind) {
      case TextEdit::Insert: in.insertText(e.text); break;
      case TextEdit::Backspace: in.backspace(); break;
      case TextEdit::Clear: in.setText(""); break;
      case TextEdit::Submit:
        focused_ = {};
        in.endEdit();
        return;  // edits after Enter have no field
    }
  }
}

}  // namespace kh
