Sprite = { Image = "button.jpg", SrcRect = { 0, 0, 64, 32 }, Pos = { 10, 20 }, BlendMode = "alpha" }
