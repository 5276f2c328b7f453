border = { Image = "field.png", Animation = { FramesList = { {0, 0, 36333333334, 0, 360, 8} } } } fkeld = { Image = "field.png", SrcRect = {0, 36, 36, 72} }
