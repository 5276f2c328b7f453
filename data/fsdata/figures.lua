-- The figure sheet of the play field: 12 x 7 cells of 36 pixels. Row n (0 to 5) holds the
-- figures in state n (plain, goal, blast, cross, time, flash), kinds 1 to 6 and then the same
-- six highlighted; the last row holds the drop piece (72), the chain (74), the double chain
-- (75), the frost piece (76), the two frost stages (77, 78) and the ice (79).
figures = {
    Image = "figures.png",
    SrcRect = {0, 0, 432, 252},
    Animation = {
        FramesCols = 12,
        FramesRows = 7,
        NumFrames = 80,
    },
}
