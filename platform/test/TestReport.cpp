#include "TestPlatform.h"

#include "PlatformReport.h"

#include <cstdlib>

namespace testplatform
{

namespace
{
std::vector<CapturedReport> gReports;
platform::ReportAnswer gAnswer = platform::ReportAnswer::Ok;
} // namespace

const std::vector<CapturedReport>& Reports()
{
    return gReports;
}

void ClearReports()
{
    gReports.clear();
}

void SetReportAnswer(platform::ReportAnswer answer)
{
    gAnswer = answer;
}

} // namespace testplatform

namespace platform
{

ReportAnswer ShowFailureBox(const char* text, const char* caption)
{
    testplatform::gReports.push_back({text ? text : "", caption ? caption : ""});
    return testplatform::gAnswer;
}

void BreakAfterReport()
{
    // Tests carry on past a report to check the safe path of the check site.
}

void EndProcessNow(int code)
{
    std::_Exit(code);
}

} // namespace platform
