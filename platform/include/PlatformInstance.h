#pragma once
// One running copy of a program per user and display. The claim is held by the process itself, never by a
// file another user could create or keep, and it ends with the process, however it ends. A later
// copy knocks on the claim, and the running copy brings its window forward.

#include <string>

namespace platform
{

// Claims the program's one copy for the current user on the current display: true when this process now holds
// it (or the check cannot be made, so that the program still starts), false when another running copy of this
// user holds it.
bool ClaimSingleInstance(const std::string& programName);

// Asks the running copy that holds the claim to bring its window forward (restored when
// minimised); nothing happens when none runs. Returns at once.
void BringRunningInstanceForward(const std::string& programName);

// Gives the claim back (tests, and a program that hands over to another copy).
void ReleaseSingleInstance();

} // namespace platform
