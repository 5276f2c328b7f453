map_bk = { { Type = 0, Image = "map_frame.png", SrcRect = {0, 0, 800, 600}, Pos = {0, 0} } }
