/*
 * Passes each line as data through "%s", so percent signs print literally.
 */
#include "Gui/GuiLog.h"

#include "Log/LogManager.h"

void GuiLog(const std::string& line)
{
    if (LogManager::mSingleton != nullptr)
        LogManager::mSingleton->Print("%s", line.c_str());
}
