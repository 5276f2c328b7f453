-- The map's own layer, drawn over the door: the map round the doorway, which is left clear so
-- the door shows through it and slides up behind it. Picture: map_frame.png (tools/mapart).

map_bk = {
    { Type = 0, Image = "map_frame.png", SrcRect = {0, 0, 800, 600}, Pos = {0, 0} },
}
