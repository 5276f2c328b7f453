#pragma once
// What the sound tests measure the mixed output against: the rate of their files and the gain a
// buffer's attenuation gives.

#include <cmath>

// The sample rate of the test files.
constexpr int kRate = 44100;

// The linear gain of an attenuation in hundredths of a decibel; -10000 and below are silent.
inline double Gain(long attenuation)
{
    return attenuation <= -10000 ? 0.0 : std::pow(10.0, attenuation / 2000.0);
}
