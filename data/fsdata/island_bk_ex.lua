-- The island scene's named pictures (island_parts.png and island_fog.png, tools/islandart).
-- DrawEx keys {x, y, scale x, scale y, angle, origin x, origin y, time} place a picture's
-- centre; DrawClip keys {x, y, clip x1, y1, x2, y2, time} place its top-left corner and show
-- only what lies inside the clip, so a pillar or rock below its ground line stays hidden.
-- The rising pillars and rocks hold their last key (Type 2): the scene waits for them to stop.

-- The mist of the first steps, drifting slowly; the scene fades it out.
fog = {
    Image = "island_fog.png", SrcRect = {0, 0, 1024, 512},
    DrawEx = { Type = 0, {400, 320, 1, 1.25, 0, 0, 0, 0}, {440, 310, 1.05, 1.25, 0, 0, 0, 14} },
}

-- The four pillars, left to right, each lowered into its pit (_0), rising with a shake (_1)
-- and raised (_2), and the stone collar at its foot.
pillar_01_0 = {
    Image = "island_parts.png", SrcRect = {0, 0, 64, 224},
    DrawClip = { Type = 2, {118, 404, 110, 0, 190, 430, 0} },
}
pillar_01_1 = {
    Image = "island_parts.png", SrcRect = {0, 0, 64, 224},
    DrawClip = { Type = 2,
        {118, 404, 110, 0, 190, 430, 0}, {120, 360, 110, 0, 190, 430, 0.6}, {116, 310, 110, 0, 190, 430, 1.2},
        {120, 260, 110, 0, 190, 430, 1.8}, {118, 234, 110, 0, 190, 430, 2.2}, {118, 234, 110, 0, 190, 430, 2.5},
    },
}
pillar_01_2 = {
    Image = "island_parts.png", SrcRect = {0, 0, 64, 224},
    DrawClip = { Type = 2, {118, 234, 110, 0, 190, 430, 0} },
}
pillarborder01 = { Image = "island_parts.png", SrcRect = {256, 0, 368, 48}, Pos = {94, 406} }
pillar_02_0 = {
    Image = "island_parts.png", SrcRect = {64, 0, 128, 224},
    DrawClip = { Type = 2, {258, 369, 250, 0, 330, 395, 0} },
}
pillar_02_1 = {
    Image = "island_parts.png", SrcRect = {64, 0, 128, 224},
    DrawClip = { Type = 2,
        {258, 369, 250, 0, 330, 395, 0}, {260, 325, 250, 0, 330, 395, 0.6}, {256, 275, 250, 0, 330, 395, 1.2},
        {260, 225, 250, 0, 330, 395, 1.8}, {258, 199, 250, 0, 330, 395, 2.2}, {258, 199, 250, 0, 330, 395, 2.5},
    },
}
pillar_02_2 = {
    Image = "island_parts.png", SrcRect = {64, 0, 128, 224},
    DrawClip = { Type = 2, {258, 199, 250, 0, 330, 395, 0} },
}
pillarborder02 = { Image = "island_parts.png", SrcRect = {256, 48, 368, 96}, Pos = {234, 371} }
pillar_03_0 = {
    Image = "island_parts.png", SrcRect = {128, 0, 192, 224},
    DrawClip = { Type = 2, {478, 369, 470, 0, 550, 395, 0} },
}
pillar_03_1 = {
    Image = "island_parts.png", SrcRect = {128, 0, 192, 224},
    DrawClip = { Type = 2,
        {478, 369, 470, 0, 550, 395, 0}, {480, 325, 470, 0, 550, 395, 0.6}, {476, 275, 470, 0, 550, 395, 1.2},
        {480, 225, 470, 0, 550, 395, 1.8}, {478, 199, 470, 0, 550, 395, 2.2}, {478, 199, 470, 0, 550, 395, 2.5},
    },
}
pillar_03_2 = {
    Image = "island_parts.png", SrcRect = {128, 0, 192, 224},
    DrawClip = { Type = 2, {478, 199, 470, 0, 550, 395, 0} },
}
pillarborder03 = { Image = "island_parts.png", SrcRect = {256, 96, 368, 144}, Pos = {454, 371} }
pillar_04_0 = {
    Image = "island_parts.png", SrcRect = {192, 0, 256, 224},
    DrawClip = { Type = 2, {618, 404, 610, 0, 690, 430, 0} },
}
pillar_04_1 = {
    Image = "island_parts.png", SrcRect = {192, 0, 256, 224},
    DrawClip = { Type = 2,
        {618, 404, 610, 0, 690, 430, 0}, {620, 360, 610, 0, 690, 430, 0.6}, {616, 310, 610, 0, 690, 430, 1.2},
        {620, 260, 610, 0, 690, 430, 1.8}, {618, 234, 610, 0, 690, 430, 2.2}, {618, 234, 610, 0, 690, 430, 2.5},
    },
}
pillar_04_2 = {
    Image = "island_parts.png", SrcRect = {192, 0, 256, 224},
    DrawClip = { Type = 2, {618, 234, 610, 0, 690, 430, 0} },
}
pillarborder04 = { Image = "island_parts.png", SrcRect = {256, 144, 368, 192}, Pos = {594, 406} }

-- The four rocks that rise round the dais, in the order the scene takes them (01, 03, 04, 02,
-- going round it): each waits a little longer than the one before, then rises out of the
-- ground (rock_up), stands (rock_stand) and floats (rock_move, to and fro).
rock_up_01 = {
    Image = "island_parts.png", SrcRect = {384, 0, 480, 84},
    DrawClip = { Type = 2,
        {167, 540, 159, 0, 271, 540, 0}, {167, 540, 159, 0, 271, 540, 0.3},
        {169, 510, 159, 0, 271, 540, 0.8}, {165, 478, 159, 0, 271, 540, 1.4}, {167, 456, 159, 0, 271, 540, 1.9},
    },
}
rock_stand_01 = {
    Image = "island_parts.png", SrcRect = {384, 0, 480, 84},
    DrawEx = { {215, 498, 1, 1, 0, 0, 0, 0} },
}
rock_move_01 = {
    Image = "island_parts.png", SrcRect = {384, 0, 480, 84},
    DrawEx = { Type = 0, {215, 498, 1, 1, 0, 0, 0, 0}, {215, 468, 1, 1, -0.06, 0, 0, 1.8},
               {215, 450, 1, 1, 0.04, 0, 0, 3.6} },
}
rock_up_03 = {
    Image = "island_parts.png", SrcRect = {384, 84, 480, 168},
    DrawClip = { Type = 2,
        {302, 445, 294, 0, 406, 445, 0}, {302, 445, 294, 0, 406, 445, 1},
        {304, 415, 294, 0, 406, 445, 1.5}, {300, 383, 294, 0, 406, 445, 2.1}, {302, 361, 294, 0, 406, 445, 2.6},
    },
}
rock_stand_03 = {
    Image = "island_parts.png", SrcRect = {384, 84, 480, 168},
    DrawEx = { {350, 403, 1, 1, 0, 0, 0, 0} },
}
rock_move_03 = {
    Image = "island_parts.png", SrcRect = {384, 84, 480, 168},
    DrawEx = { Type = 0, {350, 403, 1, 1, 0, 0, 0, 0}, {350, 373, 1, 1, 0.06, 0, 0, 2},
               {350, 355, 1, 1, -0.04, 0, 0, 3.9} },
}
rock_up_04 = {
    Image = "island_parts.png", SrcRect = {480, 84, 576, 168},
    DrawClip = { Type = 2,
        {402, 445, 394, 0, 506, 445, 0}, {402, 445, 394, 0, 506, 445, 1.7},
        {404, 415, 394, 0, 506, 445, 2.2}, {400, 383, 394, 0, 506, 445, 2.8}, {402, 361, 394, 0, 506, 445, 3.3},
    },
}
rock_stand_04 = {
    Image = "island_parts.png", SrcRect = {480, 84, 576, 168},
    DrawEx = { {450, 403, 1, 1, 0, 0, 0, 0} },
}
rock_move_04 = {
    Image = "island_parts.png", SrcRect = {480, 84, 576, 168},
    DrawEx = { Type = 0, {450, 403, 1, 1, 0, 0, 0, 0}, {450, 373, 1, 1, -0.06, 0, 0, 2.2},
               {450, 355, 1, 1, 0.04, 0, 0, 4.2} },
}
rock_up_02 = {
    Image = "island_parts.png", SrcRect = {480, 0, 576, 84},
    DrawClip = { Type = 2,
        {537, 540, 529, 0, 641, 540, 0}, {537, 540, 529, 0, 641, 540, 2.4},
        {539, 510, 529, 0, 641, 540, 2.9}, {535, 478, 529, 0, 641, 540, 3.5}, {537, 456, 529, 0, 641, 540, 4},
    },
}
rock_stand_02 = {
    Image = "island_parts.png", SrcRect = {480, 0, 576, 84},
    DrawEx = { {585, 498, 1, 1, 0, 0, 0, 0} },
}
rock_move_02 = {
    Image = "island_parts.png", SrcRect = {480, 0, 576, 84},
    DrawEx = { Type = 0, {585, 498, 1, 1, 0, 0, 0, 0}, {585, 468, 1, 1, 0.06, 0, 0, 2.4},
               {585, 450, 1, 1, -0.04, 0, 0, 4.5} },
}
