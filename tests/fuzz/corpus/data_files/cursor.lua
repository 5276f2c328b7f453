	cursor = { Image = "cursor.png", SrcRect = {0, 0, 384, 48}, Animation = { FramesCols = 8, FramesRows = 1, NumFrames = 8, Speed = 10, Loop = 1 } }
