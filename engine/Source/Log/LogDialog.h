#pragma once
// The log's windows: modeless dialogs of one list box each. The log dialog lists every line;
// the output and trace dialogs open empty and stay so. Deleting an object leaves its window
// open; closing the window leaves the object, and lines sent to it then go nowhere.

#include "PlatformDialog.h"

class LogDialog
{
public:
    LogDialog();
    // Appends the line, selects it (so the list scrolls to it) and counts it.
    void AddLine(const char* text);

    platform::DialogHandle mWindow = 0;
    int mLines = 0;
};

class OutputDialog
{
public:
    OutputDialog();

    platform::DialogHandle mWindow = 0;
};

class TraceDialog
{
public:
    TraceDialog();

    platform::DialogHandle mWindow = 0;
};

// The procedure of all three: OK or Cancel closes the window.
bool LogDialogProc(platform::DialogHandle dialog, std::uint32_t message, platform::WParam wParam,
                   platform::LParam lParam);
