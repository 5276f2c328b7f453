#pragma once
// Controls of the recording graphics device of the test backend. The device logs every call,
// keeps every draw with its vertices and states, keeps the texels of every texture, and can be
// told to lose the device, refuse resets or fail creations.

#include "PlatformGraphics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testplatform
{

struct GraphicsDraw
{
    const platform::GraphicsTexture* texture = nullptr;
    // TextureSerial of the texture bound (0 for none).
    unsigned textureSerial = 0;
    unsigned vertexCount = 0;
    unsigned triangleCount = 0;
    unsigned startIndex = 0;
    // The vertex bytes the draw reads (24 per vertex) and the indices it uses.
    std::vector<unsigned char> vertexBytes;
    std::vector<std::uint16_t> indices;
    // Render and stage states when drawn, indexed by the enums' values.
    std::uint32_t renderStates[9] = {};
    std::uint32_t stageStates[9] = {};
    platform::Matrix4 projection;
    platform::Matrix4 view;
    bool inScene = false;
    // Drawn while the device was lost: nothing reaches the screen.
    bool lost = false;
    // Drawn into a render texture rather than the back buffer.
    bool toRenderTarget = false;

    std::uint32_t State(platform::RenderState s) const { return renderStates[static_cast<int>(s)]; }
    std::uint32_t Stage(platform::TextureStageState s) const { return stageStates[static_cast<int>(s)]; }
};

// What can be made to fail.
enum class GraphicsFailure
{
    CreateSystem,
    DisplayMode,
    CreateDevice,
    Reset,
    VertexBuffer,
    IndexBuffer,
    IndexLock,
    Texture,
    TextureLock,
    RenderTexture,
    GetRenderTarget,
    SetRenderTarget,
    AdapterInfo
};

// Back to a fresh machine: no device, desktop 1024 x 768, no scripted failures, empty logs.
// Objects still alive from an earlier test are forgotten (a test must release what it made).
void ResetGraphics();

void SetDesktopMode(unsigned width, unsigned height);
void SetMaxTextureSize(unsigned side);
// What GetAdapterInfo answers; its texture sizes are replaced by the maximum texture size.
void SetAdapterInfo(const platform::AdapterInfo& info);
// The next count attempts of the operation fail (CreateDevice counts each vertex-processing
// attempt).
void FailNext(GraphicsFailure what, unsigned count = 1);

// The device is lost now: Present reports it, and TestCooperativeLevel answers "lost, not
// resettable" for framesBeforeResettable calls, then "reset now".
void LoseDevice(unsigned framesBeforeResettable = 0);
bool IsDeviceLost();

// Every call to the device and the system, one line each ("Reset", "SetTexture 3",
// "SetRenderState DestBlend 6", "Clear ff004c99", ...), oldest first.
// Off: calls and draws are not kept (benchmarks measure the caller, not the log).
void SetRecording(bool on);
const std::vector<std::string>& GraphicsCalls();
std::size_t CountCalls(const std::string& prefix);
void ClearGraphicsCalls();
const std::vector<GraphicsDraw>& Draws();
void ClearDraws();

// The parameters of the last successful Reset or CreateDevice.
const platform::PresentParameters& LastPresentParameters();
unsigned ResetCount();
unsigned PresentCount();
// Waits requested through platform::WaitAfterReset, in milliseconds.
const std::vector<unsigned>& ResetWaits();

// Live objects: default-pool resources (buffers, render textures) and all textures.
unsigned LiveDefaultPoolObjects();
unsigned LiveTextures();
bool HasDevice();

// Texture identity for tests: a serial number per texture, never reused (0 for null).
unsigned TextureSerial(const platform::GraphicsTexture* texture);
// The texels of level 0 (width x height words, rows from the top) as of the last unlock.
std::vector<std::uint32_t> TextureTexels(const platform::GraphicsTexture* texture);
// The pitch the lock hands out is padded beyond 4 x width, so code that ignores it shows.
int TexturePitch(unsigned width);

} // namespace testplatform
