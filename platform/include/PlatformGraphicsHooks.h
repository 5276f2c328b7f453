#pragma once
// Hooks of the graphics device for end-to-end checks, screenshots and benchmarks; the engine and
// the game never call them. Both backends provide them (the test backend's device rasterises
// nothing, so its read-backs answer false).

#include <cstdint>
#include <vector>

namespace platform
{

// The device reports itself lost at its next Present, as a mode change by another program or a
// locked screen would, and stays not resettable for the given number of tests.
void SimulateDeviceLoss(unsigned framesBeforeResettable);
// The back buffer as it is now (call after Present, before the next clear): width x height words
// a << 24 | r << 16 | g << 8 | b, rows from the top. False without a device.
bool ReadBackBuffer(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height);
// The window's own pixels (the back buffer stretched onto it) are kept at the next Present.
void CaptureNextPresent();
// Keeps every frame in an off-screen back buffer, even where the window could be drawn into
// directly, so that ReadBackBuffer sees each frame after its Present (read-back checks).
void KeepBackBuffer(bool keep);
bool GetPresentCapture(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height);

} // namespace platform
