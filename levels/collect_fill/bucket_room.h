// The bucket rooms (57, 81): seven loose items named "1" to "7" and one object named
// "Bucket". An item that touches the bucket while carried drops in at once: it is hidden
// and the picture of it inside the bucket (the child of `bucket` named like the item) is
// switched on. The room counts the fills and opens its door at its own count.
#pragma once
#include <string>
#include <vector>

#include "levels/collect_fill/collect_fill.h"

namespace bucket_room {

inline std::vector<std::string> itemNames() { return {"1", "2", "3", "4", "5", "6", "7"}; }

inline bool isItemName(const std::string& name) {
  for (const std::string& n : itemNames())
    if (n == name) return true;
  return false;
}

// Shows the item inside the bucket and takes it out of the room.
inline void dropIn(kh::SceneObject& item, kh::SceneObject* bucket) {
  if (bucket) collect_fill::setImageOn(bucket->findChild(item.name()), true);
  item.setActive(false);  // its zone forgets the bucket as it hides
}

}  // namespace bucket_room
