/*
 * Keeps the one shared GameServices, made empty on the first call.
 */
#include "shell/game_services.h"

namespace kh {
GameServices& GameServices::current() {
  static GameServices s;
  return s;
}
}  // namespace kh
