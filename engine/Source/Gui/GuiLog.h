#pragma once
// The GUI's log lines go to the log manager when there is one.

#include <string>

void GuiLog(const std::string& line);
