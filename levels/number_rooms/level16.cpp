// Level 16, the games parlour: eight face-down cards on the card table, four pairs of
// numbers. A turn is two cards: the first shows its number; a second of the same number
// keeps the pair open for good, any other sends both covers back at once (the second card
// is never seen). The fourth pair found opens the door. Each card is named with its number.
#include <charconv>
#include <optional>
#include <string>
#include "levels/room.h"

#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/widgets.h"

class Level16 : public room::Room {
 public:
  static constexpr int kPairs = 4;

  int counter = 0;      // cards open in this turn: 0 or 1
  std::optional<int> num;  // the number of the turn's first card (none: it has no number)
  kh::ObjRef t1;        // the turn's first card
  int doneCounter = 0;  // pairs found

  void HidePlace(kh::SceneObject* t) {
    if (!t) return;
    setCover(*t, false);
    if (counter == 0) {
      counter = 1;
      t1 = t->ref();
      num = numberOf(*t);
      return;
    }
    kh::SceneObject* first = t1.get();
    std::optional<int> second = numberOf(*t);
    if (first && num && second && *second == *num) {
      lockOpen(*first);
      lockOpen(*t);
      ++doneCounter;
    } else {
      if (first) setCover(*first, true);
      setCover(*t, true);
    }
    counter = 0;
    if (doneCounter == kPairs) startRoutine(OpenDoor());
  }

 private:
  static void setCover(kh::SceneObject& card, bool on) {
    if (card.image()) card.image()->setEnabled(on);
  }
  static void lockOpen(kh::SceneObject& card) {
    if (card.button()) card.button()->setEnabled(false);
  }
  // A card's number is its name; a name that is no number matches no card.
  static std::optional<int> numberOf(const kh::SceneObject& card) {
    const std::string& n = card.name();
    int v = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    if (ec != std::errc() || end != n.data() + n.size()) {
      kh::debugLog("level 16: card \"" + n + "\" is not named with a number; it matches nothing");
      return std::nullopt;
    }
    return v;
  }
};

KH_REGISTER_BEHAVIOUR(Level16) {
  Level16::registerBase(c);
  c.handler("HidePlace", &Level16::HidePlace);
}
