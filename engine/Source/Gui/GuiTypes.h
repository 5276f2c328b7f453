#pragma once
// Values shared by every GUI control, the windows and the fonts.

// The input state of a control, as its state machine leaves it each frame.
enum GuiState
{
    GUI_NORMAL = 0,
    GUI_PRESSED = 1,
    GUI_CLICKED = 2,
    GUI_OVER = 3,
    GUI_OUTSIDE = 4
};

// Alignment bits of window anchoring, text labels and font drawing.
enum GuiAlign
{
    ALIGN_LEFT = 0x01,
    ALIGN_RIGHT = 0x02,
    ALIGN_VCENTER = 0x04,
    ALIGN_HCENTER = 0x08,
    ALIGN_TOP = 0x10,
    ALIGN_BOTTOM = 0x20
};
