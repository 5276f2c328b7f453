B = { DrawScale = { { 0, 0, 10, 10, 0 }, { 4, 4, 20, 20, 1 } } }
C = { Animation = { FramesCols = 3, Speed = -4 },
      DrawClip = { Type = 2, { 0, 0, 0, 0, 10, 10, 0 }, { 20, 0, 0, 0, 30, 10, 1 }, { 5, 5, 1, 1, 2, 2, 1 } } }
