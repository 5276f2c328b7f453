-- The tree location's scene: one layer, the ground with the tree and its four pillars, drawn
-- over the sky (tree_bk_ex.lua) and under the chains, leaves and effects. Picture: tree_bk.png
-- (tools/treeart).

tree_bk = {
    { Type = 0, Image = "tree_bk.png" },
}
