#pragma once
// Makes the location scenes for the map and the play screen. Locations whose scene class is not
// part of the game yet get no scene, and the screens run without one.

#include "LocationSceneMaker.h"
#include "MapScreen.h"

class LocationScenes : public LocationSceneMaker, public CaveSceneMaker
{
public:
    // The scene of the location (1 to 5), or null when the game has none for it.
    Scene* MakeScene(int location) override;
    Scene* MakeCaveScene() override;

    static constexpr int kCaveLocation = 5;
};
