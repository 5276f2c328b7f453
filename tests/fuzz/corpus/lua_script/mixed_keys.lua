Animation = { Frames = { 1, 2, 3 }, Named = { a = { Name = "a" }, b = { Name = "b" } }, [1.5] = { 1 }, [true] = 2 }
