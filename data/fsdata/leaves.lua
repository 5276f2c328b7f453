-- The grown tree's leaves: {x, y, frame}, where a 32 x 32 leaf picture is drawn (frames 0 to 3
-- of Leaves in tree_bk_ex.lua). Clumps of leaves at the tips of the crown's branches in
-- tree_bk.png, fullest at the top, each clump a scatter that thins towards its rim; a fixed
-- number sequence keeps them the same every run.

Leaves = {}
do
    local seed = 12345
    local function next01()
        seed = (seed * 1103515245 + 12345) % 2147483648
        return seed / 2147483648
    end
    -- {centre x, centre y, radius x, radius y, leaves}
    local clumps = {
        {384, 118, 78, 52, 44}, {300, 156, 58, 40, 26}, {468, 156, 58, 40, 26},
        {334, 98, 46, 30, 16}, {434, 98, 46, 30, 16}, {262, 200, 38, 26, 12},
        {506, 200, 38, 26, 12}, {384, 176, 60, 34, 20}, {250, 150, 30, 24, 8},
        {520, 150, 30, 24, 8},
    }
    local n = 0
    for _, c in ipairs(clumps) do
        for i = 1, c[5] do
            local a = next01() * 2 * math.pi
            local r = math.sqrt(next01())
            n = n + 1
            Leaves[n] = { c[1] + c[3] * r * math.cos(a), c[2] + c[4] * r * math.sin(a), math.floor(next01() * 4) }
        end
    end
end
