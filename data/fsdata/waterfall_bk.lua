-- The waterfall location's background scene: the cliff and its pool (waterfall_bk.jpg,
-- tools/waterfallart). The rocks, heads and effects of its steps are waterfall_bk_ex.lua and the
-- waterfall_*.particle files.

waterfall_bk = {
    { Type = 0, Image = "waterfall_bk.jpg" },
}
