#pragma once
// An animated full-screen picture: a stack of layers read from a layer file (sprites,
// animations that start after a delay, mesh sprites whose top edge waves, layers of swaying
// leaves), a scene clock and a current step. The base of the location scenes, the main menu and
// the map screen.
//
// The location scenes share one step protocol with the play screen: Load, then SetStep with the
// level when a level of the location is entered; Update and Render in every frame; SetStep with
// the new level after a won or skipped level; FinishStep on the click that starts the next
// level, which jumps the step's effects to their end; IsFinaleRunning while the last step's
// closing effect plays. The helpers below carry the conventions that every location scene
// follows.

#include "SceneLayer.h"

#include <cstdint>
#include <list>
#include <string>

class Scene
{
public:
    // Scene time stops here.
    static constexpr float kMaxTime = 100.0f;
    // The key that advances a location scene by one step ('R').
    static constexpr int kStepKey = 0x52;

    Scene();
    // Hands every layer object back: sprites to the sprite manager, leaves layers deleted.
    virtual ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Nothing here; a location scene fetches its resources the first time only.
    virtual void Load();
    // The scene clock and the layers.
    virtual void Update();
    // The layers, first to last.
    virtual void Render();
    // Nothing here (the step is not even stored).
    virtual void SetStep(int step);
    virtual bool IsFinaleRunning();
    virtual void FinishStep();

    // Appends the layers of a layer file; a missing file is a failure report.
    void LoadLayers(const std::string& fileName, const std::string& tableName);

    const std::list<SceneLayer>& GetLayers() const { return mLayers; }
    float GetTime() const { return mTime; }
    int GetStep() const { return mStep; }
    bool IsLoaded() const { return mLoaded; }
    bool IsStepFinished() const { return mStepFinished; }

protected:
    // The common start of a location scene's SetStep: the step is stored for any number and
    // is not yet finished.
    void EnterStep(int step);
    // The start of a location scene's Update: the step key carries the scene to the next step
    // through its own SetStep, past the last step too.
    void UpdateStepKey();
    // A step sound by name, played once or stopped; a sound that the lists lack is skipped.
    static void PlayStepSound(const std::string& name);
    static void StopStepSound(const std::string& name);
    // The layers in list order, either every layer but the leaves or the leaves layers alone; a
    // scene that hangs its leaves over its effects draws the first, its effects, then the second.
    void RenderLayers(bool leaves);

    std::list<SceneLayer> mLayers;
    float mTime = 0.0f;
    std::int32_t mStep = 0;
    bool mLoaded = false;
    bool mStepFinished = false;

private:
    void RenderLayer(SceneLayer& layer);
};

// The layer kind of a "Type" value: its integer part kept in 8 bits (-1 is 255, 256 is 0).
std::uint8_t SceneLayerType(double value);
