figures = { Image = "figures.png", SrcRect = {0, 0, 432, 252}, Animation = { FramesCols = 12, FramesRows = 7, NumFrames = 80 } }
