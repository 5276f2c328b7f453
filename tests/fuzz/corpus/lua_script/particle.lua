Emitters = {
  { Name = "spark", Type = 1, Colour = { 1, 0.5, 0.25, 1 }, Size = { { 0, 4 }, { 1, 0 } } },
  { Name = "smoke", Flag = true, Count = "10" },
  5, "skip",
}
