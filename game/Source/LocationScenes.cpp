/*
 * Turns a location number from 1 to 5 into a newly allocated scene that the caller owns, and any
 * other number into null; MakeCaveScene takes the same path with 5.
 */
#include "LocationScenes.h"

#include "CaveScene.h"
#include "IslandScene.h"
#include "StatueScene.h"
#include "TreeScene.h"
#include "WaterfallScene.h"

Scene* LocationScenes::MakeScene(int location)
{
    switch (location)
    {
    case 1:
        return new TreeScene();
    case 2:
        return new WaterfallScene();
    case 3:
        return new StatueScene();
    case 4:
        return new IslandScene();
    case kCaveLocation:
        return new CaveScene();
    default:
        return nullptr;
    }
}

Scene* LocationScenes::MakeCaveScene()
{
    return MakeScene(kCaveLocation);
}
