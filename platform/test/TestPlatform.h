#pragma once
// Controls of the test backend, for tests only. Each area of the test backend adds its own
// header beside this one (TestWindow.h, TestGraphics.h, TestAudio.h, ...).

#include "PlatformReport.h"

#include <string>
#include <vector>

namespace testplatform
{

struct CapturedReport
{
    std::string text;
    std::string caption;
};

// Failure reports shown since the last ClearReports, oldest first.
const std::vector<CapturedReport>& Reports();
void ClearReports();
// The button the captured box answers with (OK unless a test says otherwise).
void SetReportAnswer(platform::ReportAnswer answer);

} // namespace testplatform
