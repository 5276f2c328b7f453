#include "LocationScenes.h"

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
    default:
        return nullptr;
    }
}

Scene* LocationScenes::MakeCaveScene()
{
    return MakeScene(kCaveLocation);
}
