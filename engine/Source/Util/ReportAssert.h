#pragma once
// The failure report: the one way the system announces a broken invariant or missing mandatory
// data. It writes "Assert.txt" in the working folder and shows a box with OK and Cancel.

#include "PlatformReport.h"

#include <string>

// Module names that head a report.
inline constexpr const char* kEngineModule = "Brannox.dll";
inline constexpr const char* kGameModule = "Game.exe";

// Builds the report text (headings and values on lines of their own, joined by line feeds).
std::string BuildReportText(const std::string& module, const std::string& description, const char* file,
                            int line);

// Writes "Assert.txt" and shows the box. Cancel ends the process with exit code -1 at once;
// OK returns 1.
int ReportAssert(const std::string& module, const std::string& description, const char* file, int line);

// A failed check: the report, then, after OK, the break at the check (see BreakAfterReport).
// The check site then takes its own safe path (return null, skip, default).
#define BRANNOX_REPORT(module, description)                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        if (::ReportAssert((module), (description), __FILE__, __LINE__) == 1)                                \
            ::platform::BreakAfterReport();                                                                  \
    } while (0)

#define REPORT_ENGINE(description) BRANNOX_REPORT(kEngineModule, (description))
#define REPORT_GAME(description) BRANNOX_REPORT(kGameModule, (description))
