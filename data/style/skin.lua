-- Where each part of the skin lies on its picture: source rectangles {x1, y1, x2, y2} in texture
-- pixels, as the layout keys of the same names take them. Copy them into layout files; ctest -L
-- data checks them against the pictures. (Not shipped: the game reads its layouts, not this file.)
Skin = {
    ButtonLarge = {
        Image = "gui_button.png",
        Normal = {0, 0, 200, 56},
        Over = {0, 56, 200, 112},
        Pressed = {0, 112, 200, 168},
        Disabled = {0, 168, 200, 224},
    },
    ButtonSmall = {
        Image = "gui_button.png",
        Normal = {200, 0, 336, 44},
        Over = {200, 56, 336, 100},
        Pressed = {200, 112, 336, 156},
        Disabled = {200, 168, 336, 212},
    },
    -- A framed window: "SrcRect" with "WinEx" = {WinSize = {w, h}, AngleScrSize = {40, 40}}.
    Window = {
        Image = "gui_window.png",
        SrcRect = {0, 0, 128, 128},
        Corner = {0, 0, 40, 40},
    },
    Dialog = {
        Image = "dialog_bk.jpg",
        SrcRect = {0, 0, 480, 320},
        Ribbon = {120, 6, 360, 40},
    },
    CheckBox = {
        Image = "gui_checkbox.png",
        Unchecked = {0, 0, 40, 40},
        Checked = {40, 0, 80, 40},
    },
    Slider = {
        Image = "gui_slider.png",
        Track = {0, 0, 240, 24},
        Full = {0, 24, 240, 48},
        Thumb = {0, 48, 32, 80},
    },
    List = {
        Image = "gui_list.png",
        SrcRect = {0, 0, 300, 220},
        ListRect = {10, 12, 290, 208},
        Hover = {0, 220, 280, 250},
        Select = {0, 250, 280, 280},
    },
    ArrowUp = {
        Image = "gui_list.png",
        Normal = {0, 280, 32, 312},
        Over = {32, 280, 64, 312},
        Pressed = {64, 280, 96, 312},
        Disabled = {96, 280, 128, 312},
    },
    ArrowDown = {
        Image = "gui_list.png",
        Normal = {128, 280, 160, 312},
        Over = {160, 280, 192, 312},
        Pressed = {192, 280, 224, 312},
        Disabled = {224, 280, 256, 312},
    },
    Edit = {
        Image = "gui_edit.png",
        SrcRect = {0, 0, 300, 44},
    },
    Cursor = {
        Image = "cursor.png",
        Frame = {0, 0, 48, 48},
    },
    Icon = {
        Image = "icon.png",
        SrcRect = {0, 0, 64, 64},
    },
}
