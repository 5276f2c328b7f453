-- The shared palette of the data set: every drawing tool reads its colours from here.
-- Colours are {red, green, blue[, alpha]} with components 0..255 and alpha 0..1.

Palette = {
    -- Night sky behind every screen, from the top of the sky down to the horizon.
    SkyTop = {24, 20, 54},
    SkyLow = {70, 42, 96},
    -- Warm gold of frames, buttons and highlights.
    Gold = {250, 184, 62},
    GoldLight = {255, 228, 138},
    GoldDeep = {182, 104, 28},
    -- Dark outline and shadow colour (a deep plum, never pure black).
    Ink = {44, 22, 40},
    Shadow = {20, 8, 24, 0.55},
    -- Panels: a soft lavender parchment.
    Panel = {246, 234, 250},
    PanelShade = {214, 194, 232},
    -- The teal accent of sliders, check marks and selections.
    Accent = {56, 196, 176},
    AccentLight = {150, 240, 220},
    AccentDeep = {22, 118, 112},
    -- Disabled controls.
    Disabled = {150, 144, 160},
    -- Text: light text on dark, dark text on light.
    TextLight = {255, 248, 232},
    TextDark = {74, 40, 30},
}

-- The six figure colours, in kind order 1 to 6. Each has a shape of its own as well,
-- so the figures are told apart without their colour.
Figures = {
    {Name = "ruby", Colour = {230, 62, 74}, Shape = "heart"},
    {Name = "amber", Colour = {247, 150, 36}, Shape = "sun"},
    {Name = "lemon", Colour = {250, 220, 60}, Shape = "star"},
    {Name = "emerald", Colour = {58, 190, 92}, Shape = "leaf"},
    {Name = "sapphire", Colour = {58, 126, 236}, Shape = "drop"},
    {Name = "amethyst", Colour = {168, 92, 226}, Shape = "diamond"},
}
