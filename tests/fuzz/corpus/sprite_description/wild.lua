W = { SrcRect = { 1e30, -1e30, 0/0, 5 }, Colour = { 2, -1, 0/0, 1/0 },
      Animation = { FramesCols = -1, FramesRows = 0/0, NumFrames = 1e12, Speed = 1/0 },
      DrawEx = { Type = 300, { 0/0, 0, 1, 1, 0, 0, 0, 0/0 }, { 1, 1, 1, 1, 1, 1, 1, -1 } },
      NumsCell = { 65537, -3 }, MeshSize = { 0, -1e30 } }
