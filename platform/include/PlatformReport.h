#pragma once
// The failure-report box and the ways a process ends after a report.

namespace platform
{

// Buttons of the failure-report box.
enum class ReportAnswer
{
    Ok = 1,
    Cancel = 2
};

// Shows the failure-report box (OK and Cancel, error icon, no owner window) and blocks until it
// is answered. Backends that cannot show a box never block: see their own notes.
ReportAnswer ShowFailureBox(const char* text, const char* caption);

// Called at the failed check after the user answered OK: breaks into an attached debugger.
// Without a debugger, carrying on past a failed check could touch memory outside the program's
// data, so the real backend ends the process; the test backend returns so that tests can check
// the safe path that every check site has.
void BreakAfterReport();

// Ends the process at once with the given exit code; no destructors, no atexit handlers.
[[noreturn]] void EndProcessNow(int code);

} // namespace platform
