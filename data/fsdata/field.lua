-- The ground of the play field, both sheets on "field.png".
-- "border": the rim around the cells without ground. Frames 0 to 8 are whole cells with the rim
-- on the sides that face ground; 9 and 13 the rim along the top of a cell, 10 along its bottom,
-- 11 along its right side, 12 and 14 along its left; 15 to 18 the corner pieces where the
-- ground lies down-right, down-left, up-right and up-left.
border = {
    Image = "field.png",
    Animation = {
        FramesList = {
            {0, 0, 36, 36}, -- 0
            {36, 0, 72, 36}, -- 1
            {72, 0, 108, 36}, -- 2
            {108, 0, 144, 36}, -- 3
            {144, 0, 180, 36}, -- 4
            {180, 0, 216, 36}, -- 5
            {216, 0, 252, 36}, -- 6
            {252, 0, 288, 36}, -- 7
            {288, 0, 324, 36}, -- 8
            {324, 0, 360, 8}, -- 9
            {360, 0, 396, 8}, -- 10
            {396, 0, 404, 36}, -- 11
            {432, 0, 440, 36}, -- 12
            {468, 0, 504, 8}, -- 13
            {504, 0, 512, 36}, -- 14
            {540, 0, 548, 8}, -- 15
            {576, 0, 584, 8}, -- 16
            {612, 0, 620, 8}, -- 17
            {648, 0, 656, 8}, -- 18
        },
    },
}

-- "field": the targets. Frame n is a target that needs n more clears (frame 0 is never shown);
-- frame 3, four pixels larger on every side, pulses over the last targets.
field = {
    Image = "field.png",
    Animation = {
        FramesList = {
            {0, 36, 36, 72}, -- 0
            {36, 36, 72, 72}, -- 1
            {72, 36, 108, 72}, -- 2
            {108, 36, 152, 80}, -- 3
        },
    },
}
