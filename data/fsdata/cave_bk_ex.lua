-- What the cave location's steps show and take away (pictures: tools/caveart). The book lies at
-- book_pos (its frames book01.png to book31.png are 128 x 128) on the lectern; in the finale the
-- big book starts centred 64 to the right of and 26 above book_pos, so book_pos stays at most
-- 336 across and 326 down. Each shadow is the darkness round one torch, drawn black until its
-- fire is lit. pillar_01 rises once (its clip track holds at its last key, and the scene knocks
-- then); pillar_02 is its last look, standing.

book_pos = {336, 320}

stone_layer = { Image = "cave_stone.png", Pos = {0, 380} }
door = { Image = "cave_door.png", Pos = {280, 160} }
ceiling_layer = { Image = "cave_ceiling.png", Pos = {0, 0} }
BigBook = { Image = "cave_bigbook.png", SrcRect = {0, 0, 711, 753} }

shadow_01 = { Image = "cave_shadow.png", Pos = {-20, 220} }
shadow_02 = { Image = "cave_shadow.png", Pos = {15, 90} }
shadow_03 = { Image = "cave_shadow.png", Pos = {120, 15} }
shadow_04 = { Image = "cave_shadow.png", Pos = {340, 15} }
shadow_05 = { Image = "cave_shadow.png", Pos = {445, 90} }
shadow_06 = { Image = "cave_shadow.png", Pos = {480, 220} }

pillar_layer = { Image = "cave_lectern.png", Pos = {304, 410} }
pillar_01 = { Image = "cave_pillars.png",
    DrawClip = { Type = 2, {224, 462, 0, 0, 800, 462, 0}, {224, 140, 0, 0, 800, 462, 3} } }
pillar_02 = { Image = "cave_pillars.png",
    DrawClip = { {224, 140, 0, 0, 800, 462, 0}, {224, 140, 0, 0, 800, 462, 1} } }
book_01 = { Image = "book01.png",
    DrawEx = { Type = 2, {400, 384, 0.1, 0.1, 0, 0, 0, 0}, {400, 384, 1, 1, 0, 0, 0, 2} } }
