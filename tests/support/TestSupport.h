#pragma once
// Helpers shared by the test programs.

#include <filesystem>
#include <string>

// The scratch folder the test process runs in (its working folder at start).
const std::filesystem::path& TestScratchFolder();

// Whole file as bytes, or an empty string when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Writes bytes to a file, creating its folders.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);
