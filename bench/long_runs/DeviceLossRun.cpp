// The whole game on the test backend for 10,000 frames with the render device lost every 50
// frames (resettable two frames later): every loss is recovered within a few frames, and the
// textures and device objects at the end are those of the start.
//   long_device_loss <folder of the data set (media, fsdata)> [frames] [interval]

#include "GameApplication.h"
#include "GameGlobals.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "TestFolders.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// Plays the game while taking its render device away at regular intervals, and compares resource
// counts from the first update after loading with those just before shutdown. OnUpdate runs the
// normal update, tracks how long each loss lasts, causes the next one and finally asks the window
// to close. OnDestroy takes the closing counts, and main turns them into a verdict and an exit
// code. Updates on the loading screen count for nothing.
class LossyGame : public GameApplication
{
public:
    int frames = 10000;
    // OnUpdate takes a remainder by this, so it must not be 0.
    int interval = 50;
    int updates = 0;
    int losses = 0;
    int longestLoss = 0;
    int lostFrames = 0;
    unsigned resetsAtStart = 0;
    int texturesAtStart = -1;
    unsigned deviceObjectsAtStart = 0;

protected:
    bool OnUpdate() override
    {
        // Read before the base update, which may change the screen: the update that leaves the
        // loading screen still counts as loading.
        const bool loading = g_currentScreen == SCREEN_LOADING;
        const bool result = GameApplication::OnUpdate();
        // The test clock moves by a fixed step, so 10,000 frames are 200 seconds of game time
        // however fast the machine is.
        testplatform::AdvanceSeconds(0.02);
        if (loading)
            return result;
        ++updates;
        // Counts updates in a row that end with the device lost; a recovered device sets the count
        // back to 0 and the longest stretch is kept.
        if (RenderSystem::GetSingleton()->IsDeviceLost())
        {
            ++lostFrames;
            longestLoss = lostFrames > longestLoss ? lostFrames : longestLoss;
        }
        else
        {
            lostFrames = 0;
        }
        if (updates == 1)
        {
            // Resets made before this point are subtracted in main, so they are not matched
            // against the losses.
            resetsAtStart = testplatform::ResetCount();
            texturesAtStart = Texture::GetLiveCount();
            deviceObjectsAtStart = testplatform::LiveDefaultPoolObjects();
        }
        else if (updates % interval == 0 && updates < frames)
        {
            testplatform::LoseDevice(2);
            ++losses;
        }
        if (updates == frames)
            testplatform::PostMessage(platform::WM_CLOSE);
        return result;
    }

public:
    int texturesAtEnd = -1;
    unsigned deviceObjectsAtEnd = 0;
    // Starts as true, so a run that never reaches OnDestroy cannot pass as recovered.
    bool lostAtEnd = true;
    void OnDestroy() override
    {
        // The counts must be taken before the base class shuts down and frees what they count.
        texturesAtEnd = Texture::GetLiveCount();
        deviceObjectsAtEnd = testplatform::LiveDefaultPoolObjects();
        lostAtEnd = RenderSystem::GetSingleton()->IsDeviceLost();
        GameApplication::OnDestroy();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <data set folder> [frames] [interval]\n", argv[0]);
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    const std::filesystem::path appData = std::filesystem::temp_directory_path() / "long_device_loss";
    // Emptied first, so files left by an earlier run cannot affect this one.
    std::filesystem::remove_all(appData);
    std::filesystem::create_directories(appData);
    testplatform::SetAppDataFolder(appData.string());

    LossyGame game;
    if (argc > 2)
        game.frames = std::atoi(argv[2]);
    if (argc > 3)
        game.interval = std::atoi(argv[3]);
    const int result =
        game.Run(GameApplication::kTitle, GameApplication::kWidth, GameApplication::kHeight, true, 0);
    std::filesystem::remove_all(appData);

    const unsigned resets = testplatform::ResetCount() - game.resetsAtStart;
    std::printf(
        "%d frames, %d losses, %u resets, longest loss %d frames; textures %d -> %d, device objects %u -> "
        "%u\n",
        game.updates, game.losses, resets, game.longestLoss, game.texturesAtStart, game.texturesAtEnd,
        game.deviceObjectsAtStart, game.deviceObjectsAtEnd);
    // Each loss must lead to exactly one reset, and no loss may be seen in more than 4 updates in
    // a row. Comparing the update count catches a run that stopped early or went on after the
    // close message.
    const bool recovered = result == 0 && game.updates == game.frames &&
                           resets == static_cast<unsigned>(game.losses) && game.longestLoss <= 4 &&
                           !game.lostAtEnd;
    const bool kept =
        game.texturesAtEnd == game.texturesAtStart && game.deviceObjectsAtEnd == game.deviceObjectsAtStart;
    // A failed recovery is reported first, since it can also upset the resource counts.
    if (!recovered || !kept)
    {
        std::printf("%s\n", !recovered ? "a loss was not recovered" : "textures or device objects leaked");
        return 1;
    }
    return 0;
}
