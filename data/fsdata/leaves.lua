-- The grown tree's leaves: {x, y, frame}, the top-left corner of a 32 x 32 leaf picture
-- (frames 0 to 3 of Leaves in tree_bk_ex.lua). Rings of leaves over the crown of tree_bk.png,
-- denser towards its middle; the same every run.

Leaves = {}
do
    local n = 0
    for ring = 0, 5 do
        local count = 8 + ring * 6
        local rx = 30 + ring * 26
        local ry = 20 + ring * 16
        for i = 0, count - 1 do
            local a = (i + ring * 0.5) / count * 2 * math.pi
            n = n + 1
            Leaves[n] = { 384 + rx * math.cos(a), 170 + ry * math.sin(a), (i + ring) % 4 }
        end
    end
end
