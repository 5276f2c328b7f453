-- The cave location's scene, also the map's background behind its intro and flight: the cave
-- (cave_bk.jpg), the waterfall falling down its cleft (a scrolling sheet of water with a brighter
-- sheet over it, and its crest pouring over the lip as a waving mesh), the glow of the six
-- torches flickering (hidden under their darkness until each fire is lit, cave_bk_ex.lua), a mist
-- drifting over the floor, and the wall crystals and the keystone's gem beginning to shine a
-- little later. Pictures: tools/caveart; the sparks and mist use field_fx.png (tools/fxart).

cave_bk = {
    { Type = 0, Image = "cave_bk.jpg" },
    { Type = 1, Image = "cave_water.png", SrcRect = {0, 0, 96, 256}, MoveUV = {0, -0.9},
      DrawScale = { {42, 40, 96, 440, 0}, {42, 40, 96, 440, 1} } },
    { Type = 1, Image = "cave_water.png", SrcRect = {0, 0, 96, 256}, BlendMode = "add",
      Colour = {1, 1, 1, 0.35}, MoveUV = {0.05, -1.5},
      DrawScale = { {54, 40, 72, 440, 0}, {54, 40, 72, 440, 1} } },
    { Type = 3, Image = "cave_crest.png", SrcRect = {0, 0, 128, 48}, Pos = {26, 24},
      NumsCell = {6, 2}, MeshSize = {128, 48} },
    { Type = 1, Image = "cave_glow.png", SrcRect = {0, 0, 256, 64}, BlendMode = "add",
      Animation = { FramesCols = 4, Loop = 1, Speed = 9 },
      DrawEx = { {150, 380, 2.6, 2.6, 0, 0, 0, 0}, {150, 380, 2.9, 2.8, 0, 0, 0, 0.35} } },
    { Type = 1, Image = "cave_glow.png", SrcRect = {0, 0, 256, 64}, BlendMode = "add",
      Animation = { FramesCols = 4, Loop = 1, Speed = 11 },
      DrawEx = { {185, 250, 2.5, 2.5, 0, 0, 0, 0}, {185, 250, 2.8, 2.7, 0, 0, 0, 0.42} } },
    { Type = 1, Image = "cave_glow.png", SrcRect = {0, 0, 256, 64}, BlendMode = "add",
      Animation = { FramesCols = 4, Loop = 1, Speed = 8 },
      DrawEx = { {290, 175, 2.5, 2.5, 0, 0, 0, 0}, {290, 175, 2.8, 2.9, 0, 0, 0, 0.3} } },
    { Type = 1, Image = "cave_glow.png", SrcRect = {0, 0, 256, 64}, BlendMode = "add",
      Animation = { FramesCols = 4, Loop = 1, Speed = 10 },
      DrawEx = { {510, 175, 2.5, 2.5, 0, 0, 0, 0}, {510, 175, 2.9, 2.8, 0, 0, 0, 0.38} } },
    { Type = 1, Image = "cave_glow.png", SrcRect = {0, 0, 256, 64}, BlendMode = "add",
      Animation = { FramesCols = 4, Loop = 1, Speed = 12 },
      DrawEx = { {615, 250, 2.5, 2.5, 0, 0, 0, 0}, {615, 250, 2.7, 2.8, 0, 0, 0, 0.33} } },
    { Type = 1, Image = "cave_glow.png", SrcRect = {0, 0, 256, 64}, BlendMode = "add",
      Animation = { FramesCols = 4, Loop = 1, Speed = 9 },
      DrawEx = { {650, 380, 2.6, 2.6, 0, 0, 0, 0}, {650, 380, 2.8, 2.9, 0, 0, 0, 0.45} } },
    { Type = 1, Delay = 1, Image = "field_fx.png", SrcRect = {32, 0, 64, 32}, Colour = {0.6, 0.8, 1, 0.22},
      DrawScale = { {-120, 440, 520, 100, 0}, {420, 440, 520, 100, 14} } },
    { Type = 1, Delay = 2, Image = "field_fx.png", SrcRect = {32, 0, 64, 32}, BlendMode = "add",
      Colour = {0.6, 1, 0.9, 0.8},
      DrawEx = { {745, 300, 2.5, 2.5, 0, 0, 0, 0}, {745, 300, 4.5, 4.5, 0, 0, 0, 1.6} } },
    { Type = 1, Delay = 3.5, Image = "field_fx.png", SrcRect = {32, 0, 64, 32}, BlendMode = "add",
      Colour = {0.6, 1, 0.9, 0.7},
      DrawEx = { {760, 235, 2, 2, 0, 0, 0, 0}, {760, 235, 3.5, 3.5, 0, 0, 0, 1.1} } },
    { Type = 2, Delay = 0.5, Image = "field_fx.png", SrcRect = {0, 0, 32, 32}, BlendMode = "add",
      DrawEx = { {400, 146, 1.1, 1.1, 0.4, 0, 0, 0} } },
}
