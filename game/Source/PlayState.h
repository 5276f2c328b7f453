#pragma once
// What the play field's move search asks of the play screen: whether a level is being played,
// and what to do when a level without refill has no move left.

class PlayState
{
public:
    virtual ~PlayState() = default;

    // The level is under way (not waiting to start, not in a window, not won or lost).
    virtual bool IsPlaying() const = 0;
    // Stops the music or ambience, when any plays.
    virtual void StopMusic() = 0;
    // The level is lost: the play screen offers to try again.
    virtual void TryAgain() = 0;
};
