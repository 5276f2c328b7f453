-- The sprites of the waterfall location that its steps show and take away (waterfall_parts.png,
-- tools/waterfallart). Rocks and heads are drawn through a 140 x 200 window at their Pos.

Pillar = { Image = "waterfall_parts.png", SrcRect = {700, 0, 780, 300}, Pos = {640, 230} }
WaterfallRock0 = { Image = "waterfall_parts.png", SrcRect = {0, 0, 140, 200}, Pos = {330, 290} }
WaterfallRock1 = { Image = "waterfall_parts.png", SrcRect = {140, 0, 280, 200}, Pos = {330, 190} }
WaterfallRock2 = { Image = "waterfall_parts.png", SrcRect = {280, 0, 420, 200}, Pos = {330, 100} }
WaterfallHead0 = { Image = "waterfall_parts.png", SrcRect = {420, 0, 560, 200}, Pos = {185, 150} }
WaterfallHead1 = { Image = "waterfall_parts.png", SrcRect = {560, 0, 700, 200}, Pos = {475, 150} }
RockHead0 = { Image = "waterfall_parts.png", SrcRect = {200, 200, 264, 264}, Pos = {250, 92} }
RockHead1 = { Image = "waterfall_parts.png", SrcRect = {264, 200, 328, 264}, Pos = {318, 44} }
RockHead2 = { Image = "waterfall_parts.png", SrcRect = {328, 200, 392, 264}, Pos = {418, 44} }
RockHead3 = { Image = "waterfall_parts.png", SrcRect = {392, 200, 456, 264}, Pos = {486, 92} }
RockForehead = { Image = "waterfall_parts.png", SrcRect = {0, 200, 200, 280}, Pos = {300, 40} }
