walls = { Image = "walls.png", SrcRect = {0, 0, 360, 180}, Animation = { FramesCols = 10, FramesRows = 5, NumFrames = 50 } }
