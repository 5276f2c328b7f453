S = { Image = 'a.png', Pos = { 10, 20 }, SrcRect = { 0, 0, 64, 32 }, Colour = { 1, 0.5, 0.25, 1 },
      BlendMode = 'add', MirrorH = 1, MirrorV = 0 }
