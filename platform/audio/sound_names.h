// The game's sounds by name: each is content/Audio/<name>.ogg, made by
// tools/make_sounds.py. Code plays them through these names, so a typo does not compile.
#pragma once
#include <array>
#include <string_view>

namespace kh::sound {

// The shell's.
inline constexpr std::string_view kTap = "tap";                // a control pressed
inline constexpr std::string_view kLevelDoor = "level_door";   // a door of the level select screen
inline constexpr std::string_view kLeadOn = "lead_on";         // leading on into the next room
inline constexpr std::string_view kHint = "hint";              // the hint popup opens
inline constexpr std::string_view kDoorOpen = "door_open";     // the room's door creaks open

// The mechanisms'.
inline constexpr std::string_view kPickUp = "pick_up";         // a key or item taken in hand
inline constexpr std::string_view kDrop = "drop";              // let go: it slides back
inline constexpr std::string_view kSnap = "snap";              // an item settles into its place
inline constexpr std::string_view kKeypadKey = "keypad_key";   // a keypad key
inline constexpr std::string_view kKeyTurn = "key_turn";       // a key turning in its lock
inline constexpr std::string_view kUnlock = "unlock";          // a lock opening
inline constexpr std::string_view kSearch = "search";          // a cover lifted, nothing behind it
inline constexpr std::string_view kFound = "found";            // a cover lifted on what was hidden
inline constexpr std::string_view kWrong = "wrong";            // a soft buzz for a wrong try

// Rooms' own moments.
inline constexpr std::string_view kSaw = "saw";
inline constexpr std::string_view kGlassBreak = "glass_break";
inline constexpr std::string_view kBlast = "blast";
inline constexpr std::string_view kBallRoll = "ball_roll";
inline constexpr std::string_view kChainPull = "chain_pull";

inline constexpr std::array kEffects{kTap,    kLevelDoor, kLeadOn, kHint,   kDoorOpen,  kPickUp,     kDrop,
                                     kSnap,   kKeypadKey, kKeyTurn, kUnlock, kSearch,    kFound,      kWrong,
                                     kSaw,    kGlassBreak, kBlast,  kBallRoll, kChainPull};

// The background music: one piece for the title and the doors, one for the rooms, each
// looped.
inline constexpr std::string_view kMusicTitle = "music_title";
inline constexpr std::string_view kMusicRooms = "music_rooms";
inline constexpr std::array kMusicPieces{kMusicTitle, kMusicRooms};

// Every sound file's extension.
inline constexpr std::string_view kExtension = ".ogg";

}  // namespace kh::sound
