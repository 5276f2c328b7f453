M = { Image = 'water.png', Pos = { 0, 300 }, NumsCell = { 10, 4 }, MeshSize = { 800, 200 },
      SrcRect = { 0, 0, 128, 64 } }
