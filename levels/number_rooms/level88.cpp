// Level 88, the weather station: four tiles under the forecast board, each stepping to
// the next weather picture when tapped. Tile i is right when it shows picture i of `item`,
// the order the board's week shows; the tap that makes all four right locks the tiles and
// opens the door. A tile's tag is one more than the picture it shows ("1" to "4"; "0" for
// a tile that has not shown one yet), so its next tap shows the picture of its tag.
#include <charconv>
#include <optional>
#include <string>
#include <vector>
#include "levels/room.h"

#include "platform/content/behaviour_registry.h"
#include "platform/core/debug_log.h"
#include "platform/scene/widgets.h"

class Level88 : public room::Room {
 public:
  static constexpr int kPictures = 4;

  kh::ObjRef left;                   // the tiles, in order
  std::vector<kh::SpriteRef> item;  // the pictures; tile i is right showing item[i]

  void OnClick_Number(kh::SceneObject* g) {
    if (!g) return;
    int k = numberOf(g->tag()).value_or(-1);
    if (k == kPictures) k = 0;  // the last picture was shown: wrap to the first
    if (k < 0 || k >= kPictures) {
      kh::debugLog("level 88: tile \"" + g->name() + "\" has tag \"" + g->tag() + "\"; it starts again at picture 0");
      k = 0;
    }
    if (g->image() && k < static_cast<int>(item.size())) g->image()->setSprite(item[k]);
    g->setTag(std::to_string(k + 1));
    if (!allRight()) return;
    for (auto& tile : left->children())
      if (tile->button()) tile->button()->setEnabled(false);
    startRoutine(OpenDoor());
  }

 private:
  static std::optional<int> numberOf(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
  }

  // Tile i is right when its tag is i + 1.
  bool allRight() const {
    if (!left || left->children().empty()) return false;
    int i = 0;
    for (auto& tile : left->children())
      if (numberOf(tile->tag()) != ++i) return false;
    return true;
  }
};

KH_REGISTER_BEHAVIOUR(Level88) {
  Level88::registerBase(c);
  c.field("left", &Level88::left);
  c.field("item", &Level88::item);
  c.handler("OnClick_Number", &Level88::OnClick_Number);
}
