/*
 * Connects the controls of the options window with the live settings. Controls are looked up by
 * name on every use and nothing is cached, so a missing window or a control of another type makes
 * a step do nothing. Fill copies the live state into the controls, OnClick and UpdateVolumes act
 * on single changes, and Apply reads the remaining boxes back before it saves.
 */
#include "OptionsDialog.h"

#include "App/Application.h"
#include "GameGlobals.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiSlider.h"
#include "Settings.h"
#include "Sound/SoundManager.h"

#include <string>

namespace
{

// Volume types of the sound manager.
constexpr int kSoundVolume = 0;
constexpr int kMusicVolume = 1;

// The cast gives null for a null element as well as for one of another type, so callers need only
// one test.
GuiCheckBox* CheckBox(const char* name)
{
    return g_optionsWindow != nullptr ? dynamic_cast<GuiCheckBox*>(g_optionsWindow->GetElement(name))
                                      : nullptr;
}

GuiSlider* Slider(const char* name)
{
    return g_optionsWindow != nullptr ? dynamic_cast<GuiSlider*>(g_optionsWindow->GetElement(name)) : nullptr;
}

void SetTick(const char* name, bool checked)
{
    if (GuiCheckBox* box = CheckBox(name))
        box->SetChecked(checked);
}

void FollowSlider(const char* name, int type)
{
    GuiSlider* slider = Slider(name);
    // An unmoved slider is skipped, so the volume is written only on a change.
    if (slider == nullptr || !slider->IsChanged())
        return;
    if (SoundManager* sound = SoundManager::GetSingleton())
        sound->SetVolume(slider->GetValue(), type);
}

} // namespace

namespace OptionsDialog
{

void Create()
{
    // Without a GuiManager the pointer stays null, and a later call tries again.
    if (g_optionsWindow == nullptr)
    {
        if (GuiManager* gui = GuiManager::GetSingleton())
            g_optionsWindow = gui->CreateContainer("options.gui", "Options");
    }
    if (g_optionsWindow != nullptr)
        g_optionsWindow->SetDisabled(true);
}

void Fill(const Application& application)
{
    const CursorManager* cursor = CursorManager::GetSingleton();
    SetTick("Options_Windowed", application.IsWindowed());
    SetTick("Options_Cursor", cursor != nullptr && cursor->IsSystemCursor());
    SetTick("Options_Tips", g_tipsEnabled != 0);

    // Without a sound manager the sliders keep the positions they had.
    if (const SoundManager* sound = SoundManager::GetSingleton())
    {
        if (GuiSlider* music = Slider("Options_Music"))
            music->SetValue(sound->GetVolume(kMusicVolume));
        if (GuiSlider* effects = Slider("Options_Sound"))
            effects->SetValue(sound->GetVolume(kSoundVolume));
    }
}

void OnClick(GuiElement* clicked)
{
    if (clicked == nullptr)
        return;
    const std::string& name = clicked->GetName();
    if (name == "Options_Cursor")
    {
        auto* box = dynamic_cast<GuiCheckBox*>(clicked);
        CursorManager* cursor = CursorManager::GetSingleton();
        // The box is read as it stands now, so the click must have toggled it before this call.
        if (box != nullptr && cursor != nullptr)
            cursor->SetSystemCursor(box->IsChecked());
    }
    else if (name == "Options_Tips")
    {
        // g_tipsEnabled stays as it is here; Apply takes the box's value over.
        g_hintStep = 100;
    }
}

void UpdateVolumes()
{
    if (g_optionsWindow == nullptr)
        return;
    FollowSlider("Options_Music", kMusicVolume);
    FollowSlider("Options_Sound", kSoundVolume);
}

void Apply(Application& application)
{
    if (const GuiCheckBox* windowed = CheckBox("Options_Windowed"))
    {
        // The device is reset only when the box differs from the current mode, so the negated
        // current mode is the mode the box asks for.
        if (windowed->IsChecked() != application.IsWindowed())
            application.ResetDevice(!application.IsWindowed());
    }
    if (const GuiCheckBox* tips = CheckBox("Options_Tips"))
        g_tipsEnabled = tips->IsChecked() ? 1 : 0;

    // The capture comes after the window mode and the tips flag have been set; taken earlier, it
    // could record the old values.
    Settings settings;
    settings.Capture(application);
    settings.Save();

    if (g_optionsWindow != nullptr)
        g_optionsWindow->SetDisabled(true);
}

} // namespace OptionsDialog
