#pragma once
// The description line of a captured failure report, without the rest of its text.

#include "TestPlatform.h"

#include <string>

inline std::string ReportDescription(const testplatform::CapturedReport& report)
{
    const std::string head = "DeSrciption:\n  ";
    const auto start = report.text.find(head);
    if (start == std::string::npos)
        return {};
    const auto from = start + head.size();
    return report.text.substr(from, report.text.find("\n\nFile:", from) - from);
}
