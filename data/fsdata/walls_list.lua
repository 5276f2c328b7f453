-- The wall styles a level can choose by number, from 0.
walls_list = {
    "walls.png",
    "walls_moss.png",
    "walls_sand.png",
    "walls_coral.png",
    "walls_crystal.png",
}
