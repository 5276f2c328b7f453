// The test backend's single-copy claim: a test process is always the only copy.

#include "PlatformInstance.h"

namespace platform
{

bool ClaimSingleInstance(const std::string&)
{
    return true;
}

void BringRunningInstanceForward(const std::string&)
{
}

void ReleaseSingleInstance()
{
}

} // namespace platform
