#pragma once
// Controls of the test backend's dialogs: every dialog made is kept as a record (its template,
// whether it is shown or destroyed, the lines of its list), and a test can press its buttons.

#include "PlatformDialog.h"

#include <string>
#include <vector>

namespace testplatform
{

struct DialogRecord
{
    platform::DialogHandle handle = 0;
    platform::DialogTemplate layout;
    // The template's title, kept as text.
    std::string title;
    // What the procedure answered to WM_INITDIALOG.
    bool initAnswer = false;
    bool shown = false;
    bool destroyed = false;
    std::vector<std::string> lines;
    // The selected line; -1 for none.
    int selection = -1;
};

// Every dialog since the last ResetDialogs, oldest first.
const std::vector<DialogRecord>& Dialogs();
void ResetDialogs();
// Without a display no dialog can be made: CreateDialog returns 0.
void SetDialogsAvailable(bool available);
// Sends the message to the dialog's procedure as the user's action would and returns its answer
// (false for a destroyed or unknown dialog).
bool SendToDialog(platform::DialogHandle dialog, std::uint32_t message, platform::WParam wParam,
                  platform::LParam lParam);

} // namespace testplatform
