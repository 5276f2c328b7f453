#pragma once
// A fault of a file that the program survives (a script that fails, a picture or sound that is
// missing or cannot be decoded, a save that cannot be written): one line on standard error that
// names the file, whatever the log flags, so a player or a data author sees what went wrong.

#include <string>

// Writes "<file>: <what>" and a line end to standard error in one piece.
void DataFault(const std::string& file, const std::string& what);
