Window = { Name = "Main", Pos = { 0, 0 }, List = { { Type = "Button", Name = "Ok" }, { Type = "Text", Name = "Caption", Text = "Hi" } } }
