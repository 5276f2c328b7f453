-- The waterfall location's scene, back to front (pictures: tools/waterfallart): the evening sky,
-- whose upper part lets the scene's background colour through; drifting clouds; the cliff with
-- its cleft; the water falling down the cleft and down two channels on the shoulders, each a
-- scrolled picture that repeats from bottom to top; the pool's rippling surface, glints and foam
-- where the water lands, mist; the stones in front; then the leaves layers (ferns, reeds and
-- creepers), which the scene draws last, over its rocks, heads and lights.
-- The rocks, heads and effects of its steps are waterfall_bk_ex.lua and the
-- waterfall_*.particle files.
-- Key tracks: DrawEx {x, y, scale x, scale y, angle, origin x, origin y, time}, x and y the
-- picture's centre. MoveUV: texture widths and heights a second. Leaves: {x, y, angle, scale,
-- rect, r, g, b, a}, turned about the stem.

waterfall_bk = {
    { Type = 0, Image = "waterfall_bk.jpg" },
    -- The clouds drift to and fro over a minute and a half.
    {
        Type = 1, Image = "waterfall_clouds.png", SrcRect = {0, 0, 1024, 256},
        DrawEx = { Type = 0, {430, 86, 1, 1, 0, 0, 0, 0}, {370, 92, 1, 1, 0, 0, 0, 45} },
    },
    { Type = 0, Image = "waterfall_cliff.png" },
    -- The two side falls on the shoulders.
    {
        Type = 1, Image = "waterfall_fall.png", SrcRect = {0, 0, 128, 384}, MoveUV = {0, -0.9},
        DrawEx = { {84, 342, 0.26, 1, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fall.png", SrcRect = {0, 0, 128, 384}, MoveUV = {0, -0.8}, MirrorH = 1,
        DrawEx = { {742, 342, 0.26, 1, 0, 0, 0, 0} },
    },
    -- The great fall down the cleft, behind the rocks that dam it until they are wiped away: a
    -- slow sheet and a quicker, brighter one over it.
    {
        Type = 1, Image = "waterfall_fall.png", SrcRect = {0, 0, 128, 384}, MoveUV = {0, -1.1},
        DrawEx = { {400, 290, 1.18, 1, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fall.png", SrcRect = {0, 0, 128, 384}, MoveUV = {0, -1.7}, MirrorH = 1,
        BlendMode = "add", Colour = {1, 1, 1, 0.3},
        DrawEx = { {400, 290, 1.05, 1, 0, 0, 0, 0} },
    },
    -- The stone lips the water pours over, and the foam where it does: puffs turned upside down.
    { Type = 0, Image = "waterfall_fx.png", SrcRect = {0, 224, 180, 256}, Pos = {310, 82} },
    { Type = 0, Image = "waterfall_fx.png", SrcRect = {180, 224, 232, 256}, Pos = {58, 136} },
    { Type = 0, Image = "waterfall_fx.png", SrcRect = {180, 224, 232, 256}, Pos = {716, 136} },
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64}, MirrorV = 1,
        Animation = { Speed = 8, Loop = 1, FramesList = { {0, 0, 128, 64}, {128, 0, 256, 64},
                      {256, 0, 384, 64}, {384, 0, 512, 64} } },
        DrawEx = { {400, 112, 1.2, 0.7, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64}, MirrorV = 1, Colour = {1, 1, 1, 0.7},
        Animation = { Speed = 7, Loop = 1, FramesList = { {256, 0, 384, 64}, {384, 0, 512, 64},
                      {0, 0, 128, 64}, {128, 0, 256, 64} } },
        DrawEx = { {84, 160, 0.32, 0.4, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64}, MirrorV = 1, MirrorH = 1,
        Colour = {1, 1, 1, 0.7},
        Animation = { Speed = 6, Loop = 1, FramesList = { {128, 0, 256, 64}, {256, 0, 384, 64},
                      {384, 0, 512, 64}, {0, 0, 128, 64} } },
        DrawEx = { {742, 160, 0.32, 0.4, 0, 0, 0, 0} },
    },
    -- The pool's surface; the top row of the mesh sways.
    { Type = 3, Image = "waterfall_pool.png", Pos = {200, 476}, NumsCell = {12, 2}, MeshSize = {436, 128} },
    -- Glints on the water left and right of the fall.
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 192, 128, 224}, BlendMode = "add",
        Animation = { Speed = 5, Loop = 1, FramesList = { {0, 192, 128, 224}, {128, 192, 256, 224},
                      {256, 192, 384, 224}, {384, 192, 512, 224} } },
        DrawEx = { {300, 512, 1, 1, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 192, 128, 224}, BlendMode = "add", MirrorH = 1,
        Animation = { Speed = 4, Loop = 1, FramesList = { {256, 192, 384, 224}, {384, 192, 512, 224},
                      {0, 192, 128, 224}, {128, 192, 256, 224} } },
        DrawEx = { {506, 520, 1, 1, 0, 0, 0, 0} },
    },
    -- Foam where the water lands.
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64},
        Animation = { Speed = 8, Loop = 1, FramesList = { {0, 0, 128, 64}, {128, 0, 256, 64},
                      {256, 0, 384, 64}, {384, 0, 512, 64} } },
        DrawEx = { {400, 466, 1.35, 1.1, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64}, MirrorH = 1, Colour = {1, 1, 1, 0.7},
        Animation = { Speed = 7, Loop = 1, FramesList = { {256, 0, 384, 64}, {384, 0, 512, 64},
                      {0, 0, 128, 64}, {128, 0, 256, 64} } },
        DrawEx = { {404, 474, 1.6, 1, 0, 0, 0, 0} },
    },
    -- Spray at the feet of the side falls.
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64}, Colour = {1, 1, 1, 0.8},
        Animation = { Speed = 9, Loop = 1, FramesList = { {128, 0, 256, 64}, {256, 0, 384, 64},
                      {384, 0, 512, 64}, {0, 0, 128, 64} } },
        DrawEx = { {84, 526, 0.45, 0.6, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 0, 128, 64}, Colour = {1, 1, 1, 0.8}, MirrorH = 1,
        Animation = { Speed = 8, Loop = 1, FramesList = { {384, 0, 512, 64}, {0, 0, 128, 64},
                      {128, 0, 256, 64}, {256, 0, 384, 64} } },
        DrawEx = { {742, 526, 0.45, 0.6, 0, 0, 0, 0} },
    },
    -- Mist over the pool, breathing; a second veil rises from 3 s into the scene.
    {
        Type = 1, Image = "waterfall_fx.png", SrcRect = {0, 64, 512, 192}, Colour = {1, 1, 1, 0.55},
        DrawEx = { Type = 0, {380, 470, 1.2, 0.7, 0, 0, 0, 0}, {420, 462, 1.35, 0.85, 0, 0, 0, 7} },
    },
    {
        Type = 1, Delay = 3, Image = "waterfall_fx.png", SrcRect = {0, 64, 512, 192}, Colour = {1, 1, 1, 0.35},
        MirrorH = 1,
        DrawEx = { Type = 0, {420, 430, 1.1, 0.6, 0, 0, 0, 0}, {390, 410, 1.3, 0.8, 0, 0, 0, 9} },
    },
    { Type = 0, Image = "waterfall_front.png", Pos = {0, 440} },
    -- Creepers hanging from the rim beside the heads.
    {
        Type = 4, Image = "waterfall_plants.png", Velocity = 0.05,
        SrcRectList = { {288, 0, 320, 128, 0, 64} },
        LeavesList = {
            {150, 132, 0.05, 1, 0, 0.9, 1, 0.9, 1},
            {168, 128, -0.05, 0.8, 0, 1, 1, 1, 1},
            {262, 116, 0.02, 0.9, 0, 0.85, 0.95, 0.85, 1},
            {538, 116, -0.03, 0.9, 0, 1, 1, 1, 1},
            {634, 126, 0.04, 1, 0, 0.9, 1, 0.9, 1},
            {652, 132, -0.02, 0.7, 0, 0.85, 0.95, 0.85, 1},
        },
    },
    -- Ferns in the front corners and reeds at the pool's sides.
    {
        Type = 4, Image = "waterfall_plants.png", Velocity = 0.08,
        SrcRectList = {
            {0, 0, 240, 64, 118, 0}, {0, 64, 240, 128, 118, 0},
            {240, 0, 264, 128, 0, -64}, {264, 0, 288, 128, 0, -64},
        },
        LeavesList = {
            {170, 566, -0.12, 0.8, 2, 1, 1, 1, 1},
            {184, 570, 0.06, 0.9, 3, 1, 1, 1, 1},
            {198, 566, 0.18, 0.7, 2, 0.9, 1, 0.9, 1},
            {602, 566, -0.16, 0.75, 2, 0.9, 1, 0.9, 1},
            {616, 570, -0.02, 0.95, 3, 1, 1, 1, 1},
            {632, 566, 0.14, 0.8, 2, 1, 1, 1, 1},
            {10, 600, -0.25, 1.1, 1, 1, 1, 1, 1},
            {10, 600, -0.7, 1.2, 0, 1, 1, 1, 1},
            {14, 604, -1.15, 1.1, 1, 1, 1, 1, 1},
            {14, 604, -1.55, 0.9, 0, 1, 1, 1, 1},
            {790, 600, -2.9, 1.1, 1, 1, 1, 1, 1},
            {790, 600, -2.45, 1.2, 0, 1, 1, 1, 1},
            {786, 604, -2.0, 1.1, 1, 1, 1, 1, 1},
            {786, 604, -1.6, 0.9, 0, 1, 1, 1, 1},
        },
    },
}
