#pragma once
// One line to the engine's log when a log manager exists; dropped otherwise (before the
// manager is made, after it is gone, and in tests that make none).

#include <string>

void EngineLog(const std::string& line);
