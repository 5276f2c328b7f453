-- The animated mouse cursor: eight 48 x 48 frames in one row. The hot spot is the top-left
-- corner of a frame, where the arrow's tip is.
cursor = {
    Image = "cursor.png",
    SrcRect = {0, 0, 384, 48},
    Animation = {
        FramesCols = 8,
        FramesRows = 1,
        NumFrames = 8,
        Speed = 10,
        Loop = 1,
    },
}
