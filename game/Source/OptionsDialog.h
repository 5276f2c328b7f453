#pragma once
// The options window ("Options" of "options.gui"), shared by the main menu and the play screen:
// window mode, system or animated cursor, tips, music and sound volumes. The volumes and the
// cursor act while the window is open; the window mode and the tips when "Options_OK" is
// pressed, which also writes the settings record. There is no cancel.
//
// The screens open the window (enable it and call Fill), pass every clicked control to OnClick
// before their own handling, call UpdateVolumes every frame and Apply on "Options_OK".

class Application;
class GuiElement;

namespace OptionsDialog
{

// Makes g_optionsWindow on the first call; disables the window on every call.
void Create();
// Sets the controls from the live state.
void Fill(const Application& application);
// "Options_Cursor" switches the cursor at once; "Options_Tips" silences the rest of the current
// level's tutorial hints, whichever way the box now stands.
void OnClick(GuiElement* clicked);
// The volumes follow the sliders while they move.
void UpdateVolumes();
// Switches the window mode when the box asks for the other one, takes the tips option, saves
// the settings and disables the window.
void Apply(Application& application);

} // namespace OptionsDialog
