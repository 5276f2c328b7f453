-- The statue location's pillars, statue and wings (statue_parts.png, tools/statueart) and the
-- places of the right-hand lights. The pillars rise from their sockets at y 436 and sink back
-- into them, and the statue rises from its pedestal, on "DrawClip" tracks of "Type" 2 that play
-- once: the steps wait for them to stop.

-- Where the second copies of statue_pillar_light.particle and statue_light_h.particle go: the
-- right pillar's crystal and the statue's right hand (each emitter's top-left corner).
pillarlight_right = {705, 127}
handlight_right = {451, 261}

-- The left pillar rising in 3 s, standing, and sinking in 3 s.
pillar_left_01 = { Image = "statue_parts.png", SrcRect = {0, 0, 90, 320},
    DrawClip = { Type = 2, {45, 436, 0, 0, 800, 436, 0}, {45, 200, 0, 0, 800, 436, 2}, {45, 118, 0, 0, 800, 436, 3} } }
pillar_left_02 = { Image = "statue_parts.png", SrcRect = {0, 0, 90, 320},
    DrawClip = { Type = 2, {45, 118, 0, 0, 800, 436, 0} } }
pillar_left_03 = { Image = "statue_parts.png", SrcRect = {0, 0, 90, 320},
    DrawClip = { Type = 2, {45, 118, 0, 0, 800, 436, 0}, {45, 200, 0, 0, 800, 436, 1}, {45, 436, 0, 0, 800, 436, 3} } }

-- The right pillar, the same at the right socket.
pillar_right_01 = { Image = "statue_parts.png", SrcRect = {90, 0, 180, 320},
    DrawClip = { Type = 2, {665, 436, 0, 0, 800, 436, 0}, {665, 200, 0, 0, 800, 436, 2}, {665, 118, 0, 0, 800, 436, 3} } }
pillar_right_02 = { Image = "statue_parts.png", SrcRect = {90, 0, 180, 320},
    DrawClip = { Type = 2, {665, 118, 0, 0, 800, 436, 0} } }
pillar_right_03 = { Image = "statue_parts.png", SrcRect = {90, 0, 180, 320},
    DrawClip = { Type = 2, {665, 118, 0, 0, 800, 436, 0}, {665, 200, 0, 0, 800, 436, 1}, {665, 436, 0, 0, 800, 436, 3} } }

-- The statue rising from its pedestal in 5 s, then standing.
statue_01 = { Image = "statue_parts.png", SrcRect = {180, 0, 380, 360},
    DrawClip = { Type = 2, {300, 466, 0, 0, 800, 466, 0}, {300, 250, 0, 0, 800, 466, 3.5}, {300, 110, 0, 0, 800, 466, 5} } }
statue_02 = { Image = "statue_parts.png", SrcRect = {180, 0, 380, 360},
    DrawClip = { Type = 2, {300, 110, 0, 0, 800, 600, 0} } }

-- The wings opening from the shoulders in 2.5 s and held open; the right one is the left one
-- mirrored. Each turns about its shoulder, so its centre lies half its width out and 70 pixels
-- down, scaled.
wing_left = { Image = "statue_parts.png", SrcRect = {380, 0, 560, 260},
    DrawEx = { Type = 2, {386, 200, 0.05, 0.3, 0.6, -4.5, 21, 0}, {386, 200, 0.7, 0.9, 0.15, -63, 63, 1.5},
               {386, 200, 1, 1, 0, -90, 70, 2.5} } }
wing_right = { Image = "statue_parts.png", SrcRect = {380, 0, 560, 260}, MirrorH = 1,
    DrawEx = { Type = 2, {414, 200, 0.05, 0.3, -0.6, 4.5, 21, 0}, {414, 200, 0.7, 0.9, -0.15, 63, 63, 1.5},
               {414, 200, 1, 1, 0, 90, 70, 2.5} } }
