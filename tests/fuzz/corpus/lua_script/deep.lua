local t = { Leaf = 1 }
for i = 1, 40 do t = { t, Level = i } end
List = t
