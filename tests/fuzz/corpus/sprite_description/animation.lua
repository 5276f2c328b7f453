A = { SrcRect = { 0, 0, 256, 128 }, MoveUV = { 0.5, -0.25 },
      Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6, Speed = 10, Loop = 1,
                    FramesList = { { 0, 0, 32, 32 }, { 32, 0, 64, 32 } } },
      DrawEx = { Type = 0, { 0, 0, 1, 1, 0, 0, 0, 0 }, { 100, 50, 2, 2, 1, 4, 4, 2 } } }
