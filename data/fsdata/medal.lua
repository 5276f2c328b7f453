-- The medals of the statistics window and the rank stamp beside them. "medals": frame 0 the
-- empty place, frame 1 a won medal, drawn five times 53 pixels apart from its Pos (their
-- top-left); "rank": frame n - 1 the stamp for n medals, drawn centred on its Pos.
-- Picture: medals.png (tools/medalart).
medals = {
    Image = "medals.png", Pos = {270, 206},
    Animation = { FramesList = { {0, 0, 48, 48}, {48, 0, 96, 48} } },
}
rank = {
    Image = "medals.png", Pos = {580, 230},
    Animation = { FramesList = {
        {0, 64, 64, 128},
        {64, 64, 128, 128},
        {128, 64, 192, 128},
        {192, 64, 256, 128},
        {256, 64, 320, 128},
    } },
}
