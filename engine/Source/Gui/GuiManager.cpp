#include "Gui/GuiManager.h"

#include "Util/EngineLog.h"

#include <algorithm>

GuiManager::GuiManager() = default;

GuiManager::~GuiManager()
{
    // Windows go while the queue still exists: their controls drop their own entries.
    DeleteAll();
    mMessages.clear();
}

GuiContainer* GuiManager::CreateContainer(const std::string& fileName, const std::string& tableName)
{
    // The window reads the file and reports a missing table itself (once).
    GuiContainer* window = new GuiContainer(fileName, tableName);
    AddGuiElement(window, "main");
    return window;
}

void GuiManager::SetMessages(GuiElement* element)
{
    if (element == nullptr)
        return;
    EngineLog("SetMessages " + element->GetName());
    if (!IsQueued(element))
        mMessages.push_back(element);
}

GuiElement* GuiManager::GetMessage() const
{
    return mMessages.empty() ? nullptr : mMessages.front();
}

bool GuiManager::IsQueued(const GuiElement* element) const
{
    return std::find(mMessages.begin(), mMessages.end(), element) != mMessages.end();
}

void GuiManager::PopMessage()
{
    if (!mMessages.empty())
        mMessages.pop_front();
}

void GuiManager::ForgetMessages(const GuiElement* element)
{
    mMessages.erase(std::remove(mMessages.begin(), mMessages.end(), element), mMessages.end());
}

void GuiManager::Update()
{
    for (GuiElement* window : mInputOrder)
        window->Update();
}
