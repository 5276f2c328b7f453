-- The tree scene's named pictures (tools/treeart). The skies and the lights are animations
-- drawn on key tracks: {x, y, scale x, scale y, angle, origin x, origin y, time}, x and y the
-- picture's centre.

-- The four leaf pictures; the scene draws one frame per leaf of leaves.lua.
Leaves = { Image = "tree_parts.png", SrcRect = {0, 0, 128, 32}, Animation = { FramesCols = 4 } }

-- The moon crossing the night sky over forty seconds (Type 0: back and forth).
MoonMove = {
    Image = "tree_parts.png", SrcRect = {128, 0, 192, 64},
    DrawEx = { Type = 0, {90, 150, 1, 1, 0, 0, 0, 0}, {660, 80, 1, 1, 0, 0, 0, 40} },
}
-- The moon where its move ends.
Moon = { Image = "tree_parts.png", SrcRect = {128, 0, 192, 64}, Pos = {660, 80} }

-- The glow of the lit crown, breathing slowly (Type 1: looped).
TreeLight = {
    Image = "tree_light.png", SrcRect = {0, 0, 256, 256},
    DrawEx = { Type = 1, {400, 200, 1.6, 1.2, 0, 0, 0, 0}, {400, 200, 1.8, 1.35, 0, 0, 0, 2},
               {400, 200, 1.6, 1.2, 0, 0, 0, 4} },
}

-- The storm, its drifting veil of rain, and the clear sky of the later steps.
Sky_01 = {
    Image = "tree_sky1.jpg", SrcRect = {0, 0, 800, 400},
    DrawEx = { {400, 200, 1, 1, 0, 0, 0, 0}, {400, 200, 1, 1, 0, 0, 0, 1} },
}
Sky_02 = {
    Image = "tree_sky2.png", SrcRect = {0, 0, 800, 400},
    DrawEx = { Type = 0, {390, 200, 1.05, 1, 0, 0, 0, 0}, {410, 200, 1.05, 1, 0, 0, 0, 12} },
}
Sky_03 = {
    Image = "tree_sky3.jpg", SrcRect = {0, 0, 800, 400},
    DrawEx = { {400, 200, 1, 1, 0, 0, 0, 0}, {400, 200, 1, 1, 0, 0, 0, 1} },
}

-- The shackle round the trunk and the four chains from the pillars to it, left to right.
Shackle = { Image = "tree_parts.png", SrcRect = {192, 0, 288, 48}, Pos = {352, 372} }
Chains_01 = { Image = "tree_parts.png", SrcRect = {0, 64, 160, 88}, Pos = {140, 360} }
Chains_02 = { Image = "tree_parts.png", SrcRect = {0, 64, 160, 88}, Pos = {240, 400} }
Chains_03 = { Image = "tree_parts.png", SrcRect = {0, 64, 160, 88}, Pos = {400, 400} }
Chains_04 = { Image = "tree_parts.png", SrcRect = {0, 64, 160, 88}, Pos = {500, 360} }
