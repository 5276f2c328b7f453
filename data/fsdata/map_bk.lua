-- The map's layers, all drawn over the door (pictures by tools/mapart): the hillside round the
-- doorway, which is left clear so the door shows through it and slides up behind it; clouds
-- drifting to and fro; grass tufts whose tops wave; boughs reaching in from the top corners with
-- their swaying leaves; and two butterflies that come out over the meadow after a while. Nothing
-- but the frame may cover the doorway (250, 50, 550, 550) above its threshold.

map_bk = {
    { Type = 0, Image = "map_frame.png", SrcRect = {0, 0, 800, 600}, Pos = {0, 0} },
    -- Two clouds drifting slowly to and fro beside the cliff, clear of it and of the frame.
    { Type = 1, Image = "map_parts.png", SrcRect = {0, 256, 160, 320},
      DrawEx = { Type = 0, {90, 176, 1, 1, 0, 0, 0, 0}, {104, 172, 1, 1, 0, 0, 0, 30} } },
    { Type = 1, Image = "map_parts.png", SrcRect = {160, 256, 320, 320},
      DrawEx = { Type = 0, {712, 128, 1, 1, 0, 0, 0, 0}, {690, 132, 1, 1, 0, 0, 0, 26} } },
    -- Grass at the bottom corners and at the feet of the portal.
    { Type = 3, Image = "map_parts.png", SrcRect = {0, 0, 128, 96}, Pos = {-20, 488},
      NumsCell = {6, 2}, MeshSize = {176, 132} },
    { Type = 3, Image = "map_parts.png", SrcRect = {128, 0, 256, 96}, Pos = {640, 484},
      NumsCell = {6, 2}, MeshSize = {180, 136} },
    { Type = 3, Image = "map_parts.png", SrcRect = {0, 0, 128, 96}, Pos = {176, 514},
      NumsCell = {4, 2}, MeshSize = {72, 54} },
    { Type = 3, Image = "map_parts.png", SrcRect = {128, 0, 256, 96}, Pos = {552, 514},
      NumsCell = {4, 2}, MeshSize = {72, 54} },
    -- The boughs in the top corners, then their leaves, which sway about their stalks.
    { Type = 0, Image = "map_parts.png", SrcRect = {0, 128, 128, 208}, Pos = {0, 0} },
    { Type = 0, Image = "map_parts.png", SrcRect = {128, 128, 256, 208}, Pos = {672, 0} },
    { Type = 4, Image = "map_parts.png", Velocity = 0.12,
      SrcRectList = { {0, 96, 32, 128, 0, 14}, {32, 96, 64, 128, 0, 14}, {64, 96, 96, 128, 0, 14}, {96, 96, 128, 128, 0, 14} },
      LeavesList = {
            {12, 27, 0.20, 1.00, 0, 1.00, 1.00, 1.00, 1},
            {28, 30, -0.15, 0.90, 3, 0.90, 1.00, 0.90, 1},
            {44, 33, 0.20, 0.80, 2, 1.00, 0.95, 0.85, 1},
            {58, 36, -0.15, 0.95, 1, 0.85, 0.95, 1.00, 1},
            {74, 40, 0.20, 1.00, 0, 1.00, 1.00, 1.00, 1},
            {90, 43, -0.15, 0.90, 3, 0.90, 1.00, 0.90, 1},
            {106, 47, 0.20, 0.80, 2, 1.00, 0.95, 0.85, 1},
            {118, 50, -0.15, 0.95, 1, 0.85, 0.95, 1.00, 1},
            {70, 38, 0.20, 1.00, 0, 1.00, 1.00, 1.00, 1},
            {80, 52, -0.15, 0.90, 3, 0.90, 1.00, 0.90, 1},
            {88, 64, 0.20, 0.80, 2, 1.00, 0.95, 0.85, 1},
            {94, 74, -0.15, 0.95, 1, 0.85, 0.95, 1.00, 1},
      } },
    { Type = 4, Image = "map_parts.png", Velocity = 0.12,
      SrcRectList = { {0, 96, 32, 128, 0, 14}, {32, 96, 64, 128, 0, 14}, {64, 96, 96, 128, 0, 14}, {96, 96, 128, 128, 0, 14} },
      LeavesList = {
            {788, 27, -0.20, 1.00, 1, 1.00, 0.95, 0.85, 1},
            {772, 30, 0.15, 0.90, 0, 0.85, 0.95, 1.00, 1},
            {756, 33, -0.20, 0.80, 3, 1.00, 1.00, 1.00, 1},
            {742, 36, 0.15, 0.95, 2, 0.90, 1.00, 0.90, 1},
            {726, 40, -0.20, 1.00, 1, 1.00, 0.95, 0.85, 1},
            {710, 43, 0.15, 0.90, 0, 0.85, 0.95, 1.00, 1},
            {694, 47, -0.20, 0.80, 3, 1.00, 1.00, 1.00, 1},
            {682, 50, 0.15, 0.95, 2, 0.90, 1.00, 0.90, 1},
            {730, 38, -0.20, 1.00, 1, 1.00, 0.95, 0.85, 1},
            {720, 52, 0.15, 0.90, 0, 0.85, 0.95, 1.00, 1},
            {712, 64, -0.20, 0.80, 3, 1.00, 1.00, 1.00, 1},
            {706, 74, 0.15, 0.95, 2, 0.90, 1.00, 0.90, 1},
      } },
    -- Butterflies over the meadow, the left one from 3 s, the right one from 7 s; each flutters
    -- along its keys and back.
    { Type = 1, Delay = 3, Image = "map_parts.png", SrcRect = {0, 224, 128, 256},
      Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4, Speed = 12, Loop = 1 },
      DrawEx = { Type = 0, {40, 470, 0.9, 0.9, 0.2, 0, 0, 0}, {110, 420, 1, 1, -0.1, 0, 0, 3},
                 {180, 460, 0.9, 0.9, 0.3, 0, 0, 6}, {120, 500, 1, 1, 0, 0, 0, 9}, {60, 440, 0.9, 0.9, -0.2, 0, 0, 12} } },
    { Type = 1, Delay = 7, Image = "map_parts.png", SrcRect = {0, 224, 128, 256},
      Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4, Speed = 10, Loop = 1 },
      DrawEx = { Type = 0, {760, 440, 0.8, 0.8, -0.2, 0, 0, 0}, {680, 400, 0.9, 0.9, 0.1, 0, 0, 4},
                 {610, 450, 0.8, 0.8, -0.3, 0, 0, 7}, {700, 500, 0.9, 0.9, 0, 0, 0, 11} } },
}
