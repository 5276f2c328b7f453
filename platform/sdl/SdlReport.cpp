// The failure-report box through SDL's message box.
#include "PlatformReport.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{

namespace
{

// An answer set in the environment ("ok" or "cancel") is taken without showing a box, so that
// headless and scripted runs never block on a report.
bool AnswerFromEnvironment(ReportAnswer& answer)
{
    const char* value = std::getenv("BRANNOX_REPORT_ANSWER");
    if (!value || !*value)
        return false;
    answer = (std::strcmp(value, "ok") == 0) ? ReportAnswer::Ok : ReportAnswer::Cancel;
    return true;
}

} // namespace

ReportAnswer ShowFailureBox(const char* text, const char* caption)
{
    std::fprintf(stderr, "%s\n%s\n", caption, text);
    ReportAnswer answer;
    if (AnswerFromEnvironment(answer))
        return answer;

    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(ReportAnswer::Ok), "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(ReportAnswer::Cancel), "Cancel"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.window = nullptr;
    data.title = caption;
    data.message = text;
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = static_cast<int>(ReportAnswer::Cancel);
    // Without a display no box can be shown: the report stays on stderr and counts as Cancel.
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        return ReportAnswer::Cancel;
    return pressed == static_cast<int>(ReportAnswer::Ok) ? ReportAnswer::Ok : ReportAnswer::Cancel;
}

} // namespace platform
