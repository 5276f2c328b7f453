
medals = { Image = "medals.png", Pos = {270, 206}, Animation = { FramesList = { {0, 0, 48, 48}, {48, 0, 96, 48} } } } rank = { Image = "medals.png", Pos = {580, 230}, Animation = { FramesList = { {0, 64, 64, 128}, {64, 64, 128, 128} } } }
