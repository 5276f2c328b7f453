-- The tree location's scene, drawn over the sky (tree_bk_ex.lua) and under the chains, leaves
-- and effects, back to front (pictures: tools/treeart): far hills with a wood, a band of mist
-- drifting along them, the meadow with the tree and its four pillars, fireflies that wander over
-- the meadow, the grass along the front whose tips sway, and the plants in the front corners
-- (a leaves layer). The scene tints every layer at night, so their see-through parts are in
-- their pictures rather than in a colour here.
-- Key tracks: DrawEx {x, y, scale x, scale y, angle, origin x, origin y, time}, x and y the
-- picture's centre. Leaves: {x, y, angle, scale, rect, r, g, b, a}, turned about the stem.

tree_bk = {
    { Type = 0, Image = "tree_hills.png", Pos = {0, 290} },
    -- The mist drifts to and fro along the hills over a minute and a half.
    {
        Type = 1, Image = "tree_mist.png", SrcRect = {0, 0, 1024, 128},
        DrawEx = { Type = 0, {370, 384, 1, 1, 0, 0, 0, 0}, {440, 376, 1.05, 1, 0, 0, 0, 45} },
    },
    { Type = 0, Image = "tree_bk.png" },
    -- Fireflies, each on a slow round of its own, the later ones from 2 s and 5 s into the scene.
    {
        Type = 1, Image = "tree_fx.png", SrcRect = {0, 0, 16, 16}, BlendMode = "add",
        Animation = { Speed = 3, Loop = 1, FramesList = { {0, 0, 16, 16}, {16, 0, 32, 16},
                      {32, 0, 48, 16}, {48, 0, 64, 16}, {32, 0, 48, 16}, {16, 0, 32, 16} } },
        DrawEx = { Type = 1, {180, 470, 1, 1, 0, 0, 0, 0}, {230, 440, 1, 1, 0, 0, 0, 3},
                   {300, 470, 1, 1, 0, 0, 0, 6}, {240, 500, 1, 1, 0, 0, 0, 9}, {180, 470, 1, 1, 0, 0, 0, 12} },
    },
    {
        Type = 1, Delay = 2, Image = "tree_fx.png", SrcRect = {0, 0, 16, 16}, BlendMode = "add",
        Animation = { Speed = 2.5, Loop = 1, FramesList = { {48, 0, 64, 16}, {32, 0, 48, 16},
                      {16, 0, 32, 16}, {0, 0, 16, 16}, {16, 0, 32, 16}, {32, 0, 48, 16} } },
        DrawEx = { Type = 1, {600, 450, 0.8, 0.8, 0, 0, 0, 0}, {650, 490, 0.8, 0.8, 0, 0, 0, 4},
                   {560, 510, 0.8, 0.8, 0, 0, 0, 8}, {520, 460, 0.8, 0.8, 0, 0, 0, 11}, {600, 450, 0.8, 0.8, 0, 0, 0, 14} },
    },
    {
        Type = 1, Delay = 5, Image = "tree_fx.png", SrcRect = {0, 0, 16, 16}, BlendMode = "add",
        Animation = { Speed = 3.5, Loop = 1, FramesList = { {16, 0, 32, 16}, {48, 0, 64, 16},
                      {32, 0, 48, 16}, {0, 0, 16, 16} } },
        DrawEx = { Type = 0, {330, 300, 0.7, 0.7, 0, 0, 0, 0}, {300, 260, 0.7, 0.7, 0, 0, 0, 5},
                   {360, 230, 0.7, 0.7, 0, 0, 0, 10} },
    },
    -- The grass along the front; the top row of the mesh sways.
    { Type = 3, Image = "tree_grass.png", Pos = {-20, 548}, NumsCell = {18, 2}, MeshSize = {900, 128} },
    -- Bushes of sprigs and ferns in the front corners, flowers beside them.
    {
        Type = 4, Image = "tree_plants.png", Velocity = 0.07,
        SrcRectList = {
            {0, 0, 128, 48, 64, 0}, {0, 48, 192, 96, 96, 0},
            {192, 0, 216, 96, 0, -48}, {216, 0, 240, 96, 0, -48}, {240, 0, 264, 96, 0, -48},
        },
        LeavesList = {
            {0, 604, -0.2, 1, 1, 1, 1, 1, 1},
            {0, 600, -0.55, 1, 0, 0.9, 1, 0.9, 1},
            {6, 604, -0.9, 1.1, 1, 0.85, 0.95, 0.85, 1},
            {8, 602, -1.25, 0.9, 0, 1, 1, 1, 1},
            {4, 606, -1.6, 0.8, 1, 0.9, 1, 0.9, 1},
            {58, 602, 0, 0.9, 2, 1, 1, 1, 1},
            {76, 604, 0.12, 0.7, 3, 1, 1, 1, 1},
            {800, 604, -2.95, 1, 1, 1, 1, 1, 1},
            {800, 600, -2.6, 1, 0, 0.9, 1, 0.9, 1},
            {794, 604, -2.25, 1.1, 1, 0.85, 0.95, 0.85, 1},
            {792, 602, -1.9, 0.9, 0, 1, 1, 1, 1},
            {796, 606, -1.55, 0.8, 1, 0.9, 1, 0.9, 1},
            {724, 602, -0.1, 0.8, 4, 1, 1, 1, 1},
            {742, 604, 0.05, 0.9, 2, 1, 1, 1, 1},
        },
    },
}
