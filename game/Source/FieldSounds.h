#pragma once
// The play field's one-shot sounds, by name.

class FieldSounds
{
public:
    virtual ~FieldSounds() = default;

    // Through the voice limiter of the field's sounds.
    virtual void Play(const char* name) = 0;
    // Through the same limiter, but only while it has a voice to spare.
    virtual void PlayIfFree(const char* name) = 0;
    // The group-removal sound, played at once and not through the limiter.
    virtual void PlayDestroyItem() = 0;
    // Played at once on its own sound, not through the limiter.
    virtual void PlayDirect(const char* name) = 0;
    // Lets the limiter forget one voice that has ended.
    virtual void Update() = 0;
};
