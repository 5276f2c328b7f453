#pragma once
// The screens the main menu hands the player over to: the play screen (a saved game to
// continue) and the map (a new game). ScreenLink adapts any play screen and map that have the
// operations named below.

class MenuScreens
{
public:
    virtual ~MenuScreens() = default;

    // Reads the current player's saved game; true when there is one to continue.
    virtual bool LoadProgress() = 0;
    // Continues the loaded game on the play screen.
    virtual void StartGame() = 0;
    // Makes the map current in the given mode.
    virtual void ShowMap(int mode) = 0;

    template <class Map, class Game> class ScreenLink;
};

template <class Map, class Game> class MenuScreens::ScreenLink final : public MenuScreens
{
public:
    ScreenLink(Map& map, Game& game) : mMap(map), mGame(game) {}

    bool LoadProgress() override { return mGame.LoadProgress(); }
    void StartGame() override { mGame.Start(); }
    void ShowMap(int mode) override
    {
        mMap.Load();
        mMap.SetMode(mode);
    }

private:
    Map& mMap;
    Game& mGame;
};
