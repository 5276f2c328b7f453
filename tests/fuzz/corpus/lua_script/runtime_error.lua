Sprite = { Name = "x" }
setmetatable(_G, { __index = function() error("no") end })
local x = nil + 1
