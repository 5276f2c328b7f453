#pragma once
// Modeless dialogs made from a template, each holding one list box: the log windows. Message
// numbers and button ids keep their documented Windows values, since the engine's dialog
// procedure is written against them. The backend sends WM_INITDIALOG when it makes a dialog,
// and WM_COMMAND with IDOK or IDCANCEL when the user confirms or dismisses it.

#include "PlatformWindow.h"

#include <cstdint>

namespace platform
{

// A dialog by number; 0 is none. A handle of a destroyed dialog stays harmless: messages to it
// go nowhere.
using DialogHandle = std::uintptr_t;

constexpr std::uint32_t WM_INITDIALOG = 0x0110;
constexpr std::uint32_t WM_COMMAND = 0x0111;
// Low word of WM_COMMAND's wParam.
constexpr unsigned IDOK = 1;
constexpr unsigned IDCANCEL = 2;

// List-box messages. LB_ADDSTRING takes the text (const char*) in lParam and returns the new
// line's index; LB_SETCURSEL takes the index in wParam and scrolls to it; LB_GETCOUNT returns
// the number of lines. Each returns LB_ERR when the dialog or the list does not exist.
constexpr std::uint32_t LB_ADDSTRING = 0x0180;
constexpr std::uint32_t LB_SETCURSEL = 0x0186;
constexpr std::uint32_t LB_GETCOUNT = 0x018B;
constexpr LResult LB_ERR = -1;

// Returns whether the message was handled.
using DialogProc = bool (*)(DialogHandle dialog, std::uint32_t message, WParam wParam, LParam lParam);

// Positions and sizes in dialog units (a quarter of the dialog font's average character width,
// an eighth of its height), from the screen's top-left corner.
struct DialogTemplate
{
    int resource = 0;
    const char* title = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int listId = 0;
    int listX = 0;
    int listY = 0;
    int listWidth = 0;
    int listHeight = 0;
};

// Makes the dialog without an owner, hidden, and sends it WM_INITDIALOG. 0 when it cannot be
// made (no display).
DialogHandle CreateDialog(const DialogTemplate& dialogTemplate, DialogProc procedure);
void ShowDialog(DialogHandle dialog);
// A message to one control of the dialog.
LResult SendDlgItemMessage(DialogHandle dialog, int item, std::uint32_t message, WParam wParam,
                           LParam lParam);
// Closes the dialog's window for good.
void DestroyDialog(DialogHandle dialog);

} // namespace platform
