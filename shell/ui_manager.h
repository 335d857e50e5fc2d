// UIManager: the game's one global state holder and screen switcher. It owns the
// references to the shell's screens and the number of the level being played, applies
// the first-run rule to the stored progress, handles the back key, and carries the
// handlers of the pause and exit screens.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/widgets.h"

class UIManager : public kh::SceneBehaviour {
 public:
  // The registered instance; every static operation works on it.
  static kh::BehaviourRef _THIS;
  // The level being played, from 1; 0 until the player first chooses a door. Not stored.
  static int selectLevel;
  static UIManager* instance();

  kh::ObjRef mainScreen;
  kh::ObjRef levelManager;
  kh::ObjRef levelScreen;
  kh::ObjRef btnScreen;
  kh::ObjRef pauseScreen;
  kh::ObjRef exitScreen;
  kh::ObjRef hintBtn;
  kh::ObjRef endScreen;  // the closing screen after the last room

  static void Is_MainScreen(bool isShow);
  static void Is_LevelScreen(bool isShow);
  static void Is_LevelManager(bool isShow);
  static void Is_BtnScreen(bool isShow);
  static void Is_PauseScreen(bool isShow);
  static void Is_ExitScreen(bool isShow);
  static void Is_EndScreen(bool isShow);

  void OnClick_Restart();
  void OnClick_Menu();
  void OnClick_HintToggle(kh::Toggle* change);
  void OnClick_SoundToggle(kh::Toggle* change);
  void OnClick_EffectsVolume(kh::Slider* change);
  void OnClick_MusicVolume(kh::Slider* change);
  void OnClick_Quit();

  void onWake() override;
  void onFrame() override;

 private:
  static void show(kh::ObjRef UIManager::*screen, bool isShow);
};
