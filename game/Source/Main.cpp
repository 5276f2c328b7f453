// The program entry: one game application for the whole run.

#include "GameApplication.h"
#include "PlatformIcon.h"
#include "PlatformInstance.h"
#include "Settings.h"

int main()
{
    // One copy per user and display: a second start brings the running window forward and ends.
    if (!platform::ClaimSingleInstance(GameApplication::kTitle))
    {
        platform::BringRunningInstanceForward(GameApplication::kTitle);
        return 0;
    }

    // Without saved settings the game starts full screen.
    bool windowed = false;
    Settings settings;
    if (settings.Load())
        windowed = settings.mWindowed != 0;

    GameApplication application;
    application.SetIcon(platform::LoadIconFile("media/icon.png"));
    // Log flags 0: nothing is logged.
    return application.Run(GameApplication::kTitle, GameApplication::kWidth, GameApplication::kHeight,
                           windowed, 0);
}
