-- The main menu's background scene: the valley picture with its two waterfalls (the falling
-- water itself is menu_waterfall.particle and menu_waterfall_l.particle), and the path of the
-- title's sparkles. Picture: menu_bk.jpg (tools/menuart).

menu_bk = {
    { Type = 0, Image = "menu_bk.jpg" },
}

-- Points along the title's letters; a sparkle starts at one of them, chosen at random, every
-- fifth of a second (titlelight.particle).
Title = {
    List2 = {
        {228, 72}, {262, 118}, {300, 84}, {336, 116}, {372, 70}, {404, 116},
        {440, 80}, {476, 118}, {512, 74}, {548, 114}, {578, 84},
    },
}
