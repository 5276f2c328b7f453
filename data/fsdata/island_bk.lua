-- The island location's scene, back to front (pictures: tools/islandart): the evening sky and
-- the sea, drifting clouds, glitter on the water, the far sea's waves, birds that cross later,
-- the island, the surf in front; then two leaves layers (the palms' crowns and the plants at
-- the front), which the scene draws last, over its pillars, rocks, fog and lights.
-- Key tracks: DrawEx {x, y, scale x, scale y, angle, origin x, origin y, time}, x and y the
-- picture's centre. Leaves: {x, y, angle, scale, rect, r, g, b, a}, turned about the stem.

island_bk = {
    { Type = 0, Image = "island_sky.jpg" },
    -- The clouds drift to and fro over a minute.
    {
        Type = 1, Image = "island_clouds.png", SrcRect = {0, 0, 1024, 256},
        DrawEx = { Type = 0, {400, 118, 1, 1, 0, 0, 0, 0}, {470, 124, 1, 1, 0, 0, 0, 60} },
    },
    -- The sun's glitter on the sea right of the hill, and fainter on the left.
    {
        Type = 1, Image = "island_parts.png", SrcRect = {0, 256, 256, 288}, BlendMode = "add",
        Animation = { Speed = 5, Loop = 1, FramesList = { {0, 256, 256, 288}, {0, 288, 256, 320},
                      {0, 320, 256, 352}, {0, 352, 256, 384} } },
        DrawEx = { {712, 306, 0.6, 0.7, 0, 0, 0, 0} },
    },
    {
        Type = 1, Image = "island_parts.png", SrcRect = {0, 256, 256, 288}, BlendMode = "add",
        Colour = {1, 1, 1, 0.5},
        Animation = { Speed = 4, Loop = 1, FramesList = { {0, 352, 256, 384}, {0, 320, 256, 352},
                      {0, 288, 256, 320}, {0, 256, 256, 288} } },
        DrawEx = { {96, 312, 0.45, 0.6, 0, 0, 0, 0} },
    },
    -- Small waves on the far sea; the top row of the mesh sways.
    { Type = 3, Image = "island_sea.png", Pos = {-20, 292}, NumsCell = {18, 2}, MeshSize = {900, 96} },
    -- Birds cross the sky, the first flock from 4 s into the scene, the second from 22 s.
    {
        Type = 1, Delay = 4, Image = "island_parts.png", SrcRect = {640, 0, 688, 24},
        Animation = { Speed = 3, Loop = 1, FramesList = { {640, 0, 688, 24}, {688, 0, 736, 24} } },
        DrawEx = { Type = 1, {-60, 160, 0.8, 0.8, 0, 0, 0, 0}, {430, 120, 0.8, 0.8, 0, 0, 0, 22},
                   {860, 100, 0.8, 0.8, 0, 0, 0, 40} },
    },
    {
        Type = 1, Delay = 22, Image = "island_parts.png", SrcRect = {640, 0, 688, 24}, MirrorH = 1,
        Animation = { Speed = 2.5, Loop = 1, FramesList = { {640, 0, 688, 24}, {688, 0, 736, 24} } },
        DrawEx = { Type = 1, {860, 90, 0.6, 0.6, 0, 0, 0, 0}, {-60, 140, 0.6, 0.6, 0, 0, 0, 50} },
    },
    { Type = 0, Image = "island_land.png" },
    -- The surf along the beach.
    { Type = 3, Image = "island_foam.png", Pos = {-20, 562}, NumsCell = {18, 2}, MeshSize = {900, 128} },
    -- The crowns of the two palms.
    {
        Type = 4, Image = "island_leaves.png", Velocity = 0.06,
    SrcRectList = {
        {0, 0, 240, 64, 120, 12}, {240, 0, 480, 64, -120, 12},
        {0, 64, 180, 116, 90, 10}, {180, 64, 360, 116, -90, 10},
        {0, 128, 96, 192, 0, -32}, {96, 128, 216, 168, 60, 0}, {216, 128, 264, 208, 0, -40},
    },
        LeavesList = {
            {92, 112, -0.75, 1, 0, 0.95, 1, 0.9, 1},
            {92, 112, -0.35, 1, 0, 0.85, 0.92, 0.85, 1},
            {92, 112, 0.05, 1, 0, 1, 1, 0.92, 1},
            {92, 112, 0.45, 1, 0, 0.8, 0.88, 0.8, 1},
            {92, 112, 0.5, 1, 1, 0.95, 1, 0.9, 1},
            {92, 112, -0.1, 1, 1, 0.85, 0.92, 0.85, 1},
            {92, 112, -0.6, 1, 1, 1, 1, 0.92, 1},
            {92, 112, -1.2, 1, 2, 0.8, 0.88, 0.8, 1},
            {92, 112, 0.95, 1, 3, 0.95, 1, 0.9, 1},
            {712, 128, 0.75, 1, 1, 0.85, 0.92, 0.85, 1},
            {712, 128, 0.35, 1, 1, 1, 1, 0.92, 1},
            {712, 128, -0.05, 1, 1, 0.8, 0.88, 0.8, 1},
            {712, 128, -0.45, 1, 1, 0.95, 1, 0.9, 1},
            {712, 128, -0.5, 1, 0, 0.85, 0.92, 0.85, 1},
            {712, 128, 0.1, 1, 0, 1, 1, 0.92, 1},
            {712, 128, 0.6, 1, 0, 0.8, 0.88, 0.8, 1},
            {712, 128, 1.2, 1, 3, 0.95, 1, 0.9, 1},
            {712, 128, -0.95, 1, 2, 0.85, 0.92, 0.85, 1},
        },
    },
    -- Grass, ferns and flowers at the front.
    {
        Type = 4, Image = "island_leaves.png", Velocity = 0.09,
    SrcRectList = {
        {0, 0, 240, 64, 120, 12}, {240, 0, 480, 64, -120, 12},
        {0, 64, 180, 116, 90, 10}, {180, 64, 360, 116, -90, 10},
        {0, 128, 96, 192, 0, -32}, {96, 128, 216, 168, 60, 0}, {216, 128, 264, 208, 0, -40},
    },
        LeavesList = {
            {12, 600, -0.2, 1, 4, 1, 1, 0.92, 1},
            {70, 602, 0.1, 0.8, 4, 0.8, 0.88, 0.8, 1},
            {118, 600, 0, 1, 6, 0.95, 1, 0.9, 1},
            {150, 604, 0.15, 0.9, 4, 0.85, 0.92, 0.85, 1},
            {0, 548, -0.35, 1, 5, 1, 1, 0.92, 1},
            {800, 556, 3.49159, 1, 5, 0.8, 0.88, 0.8, 1},
            {640, 604, -0.1, 0.9, 4, 0.95, 1, 0.9, 1},
            {690, 600, 0, 1, 6, 0.85, 0.92, 0.85, 1},
            {748, 602, 0.2, 1, 4, 1, 1, 0.92, 1},
            {795, 600, -0.1, 0.8, 4, 0.8, 0.88, 0.8, 1},
            {300, 606, 0.1, 0.7, 4, 0.95, 1, 0.9, 1},
            {505, 606, -0.15, 0.7, 4, 0.85, 0.92, 0.85, 1},
        },
    },
}
