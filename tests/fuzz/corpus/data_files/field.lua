border = { Image = "field.png", Animation = { FramesList = { {0, 0, 36, 36}, {36, 0, 72, 36}, {324, 0, 360, 8} } } } field = { Image = "field.png", SrcRect = {0, 36, 36, 72} }
