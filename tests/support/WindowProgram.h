#pragma once
// What the end-to-end programs that draw into a real window share: the count of failed checks,
// a window procedure that leaves every message to the default one, the message pump of a frame,
// one frame drawn and presented, and pictures written as files.

#include "PlatformWindow.h"
#include "Render/RenderSystem.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace windowprogram
{

// The number of checks that failed so far.
inline int& Failures()
{
    static int failures = 0;
    return failures;
}

// A check that does not hold is printed and counted.
inline void Check(bool ok, const std::string& what)
{
    if (!ok)
    {
        ++Failures();
        std::printf("FAILED: %s\n", what.c_str());
    }
}

inline platform::LResult Procedure(platform::WindowHandle window, std::uint32_t message,
                                   platform::WParam wParam, platform::LParam lParam)
{
    return platform::DefWindowProc(window, message, wParam, lParam);
}

// Every message waiting for the program's windows, handled.
inline void Pump()
{
    platform::Message message;
    while (platform::PeekMessage(message))
    {
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
    }
}

// One render pass in which draw runs, presented; what the device said to the present.
template <class F> platform::GraphicsResult DrawAndPresent(RenderSystem& renderer, F&& draw)
{
    renderer.BeginFrame();
    renderer.BeginRender(true, nullptr);
    draw();
    renderer.EndRender();
    return renderer.Present();
}

// The bytes as a file; false when it could not be written.
inline bool WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

} // namespace windowprogram
