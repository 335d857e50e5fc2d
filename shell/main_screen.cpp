/*
 * Forwards the Play press to the ad layer; no screen switches here.
 */
#include "shell/main_screen.h"

#include "platform/content/behaviour_registry.h"
#include "shell/ads.h"

void MainScreen::OnClick_Play() { Ads::ShowInterstitial(); }

KH_REGISTER_BEHAVIOUR(MainScreen) { c.handler("OnClick_Play", &MainScreen::OnClick_Play); }
