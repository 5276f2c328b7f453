#pragma once
// The test backend's desktop hand-over: nothing is started; every address that would have been
// opened is recorded.

#include <string>
#include <vector>

namespace testplatform
{

// The addresses opened since the last ResetShell, oldest first.
const std::vector<std::string>& OpenedUrls();
// The shortcut paths handed over, whether or not they gave an address.
const std::vector<std::string>& ShortcutPaths();
void ResetShell();

} // namespace testplatform
