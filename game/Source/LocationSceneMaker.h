#pragma once
// Makes the scene of a location when the play screen enters one whose scene does not exist yet.

class Scene;

class LocationSceneMaker
{
public:
    virtual ~LocationSceneMaker() = default;

    // The scene of the location (1 tree, 2 waterfall, 3 statue, 4 island, 5 cave), owned by the
    // caller from then on.
    virtual Scene* MakeScene(int location) = 0;
};
