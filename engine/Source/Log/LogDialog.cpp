/*
 * Opens the log's dialogs side by side and appends lines to the list of the first. Each
 * constructor builds a template with Layout and passes it to Open, which creates the window with
 * the shared LogDialogProc, shows it and returns the handle the object keeps.
 */
#include "Log/LogDialog.h"

namespace
{

// The three dialogs are alike but for title, place and list; the trace dialog is one unit wider.
constexpr int kLogListId = 1004;

platform::DialogTemplate Layout(int resource, const char* title, int x, int listId, int widen)
{
    platform::DialogTemplate layout;
    layout.resource = resource;
    layout.title = title;
    layout.x = x;
    layout.y = 0;
    // The list keeps a margin of 7 units on each side: 7 + 176 + 7 = 190 across and 7 + 216 + 7 =
    // 230 down.
    layout.width = 190 + widen;
    layout.height = 230;
    layout.listId = listId;
    layout.listX = 7;
    layout.listY = 7;
    layout.listWidth = 176 + widen;
    layout.listHeight = 216;
    return layout;
}

platform::DialogHandle Open(const platform::DialogTemplate& layout)
{
    const platform::DialogHandle dialog = platform::CreateDialog(layout, LogDialogProc);
    platform::ShowDialog(dialog);
    return dialog;
}

} // namespace

LogDialog::LogDialog() : mWindow(Open(Layout(104, "Log Dialog", 0, kLogListId, 0)))
{
}

void LogDialog::AddLine(const char* text)
{
    platform::SendDlgItemMessage(mWindow, kLogListId, platform::LB_ADDSTRING, 0,
                                 reinterpret_cast<platform::LParam>(text));
    // List rows count from 0, so before the increment mLines is the index of the row just added.
    platform::SendDlgItemMessage(mWindow, kLogListId, platform::LB_SETCURSEL,
                                 static_cast<platform::WParam>(mLines), 0);
    ++mLines;
}

OutputDialog::OutputDialog() : mWindow(Open(Layout(103, "Output Dialog", 200, 1003, 0)))
{
}

TraceDialog::TraceDialog() : mWindow(Open(Layout(101, "Trace Dialog", 400, 1002, 1)))
{
}

bool LogDialogProc(platform::DialogHandle dialog, std::uint32_t message, platform::WParam wParam,
                   platform::LParam)
{
    switch (message)
    {
    case platform::WM_INITDIALOG:
        return true;
    case platform::WM_COMMAND:
    {
        // The control's id is in the low word; the high word carries a notification code.
        const unsigned id = platform::LowWord(wParam);
        if (id == platform::IDOK || id == platform::IDCANCEL)
        {
            platform::DestroyDialog(dialog);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
