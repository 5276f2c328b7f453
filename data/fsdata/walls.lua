-- The wall sheet: one 36-pixel cell a wall kind, 41 to 90 from the top left, ten a row. A
-- level's wall style replaces the image with one of "walls_list.lua" of the same layout.
walls = {
    Image = "walls.png",
    SrcRect = {0, 0, 360, 180},
    Animation = {
        FramesCols = 10,
        FramesRows = 5,
        NumFrames = 50,
    },
}
