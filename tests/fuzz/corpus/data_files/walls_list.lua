walls_list = { "walls.png", "walls_moss.png", 3 }
