#pragma once
// The glow of goal and bonus figures that belong to a removable group, checked once a second.

class PlayFieldEffects;

class BonusGlow
{
public:
    explicit BonusGlow(PlayFieldEffects& effects) : mEffects(effects) {}

    // One frame: the check runs once the glow clock is past a second.
    void Run();

private:
    PlayFieldEffects& mEffects;
};
