#pragma once
// The root of the GUI: owns every window, updates them once per frame and keeps the message
// queue through which controls report their state changes. A message is the control itself; its
// reader sees the control's state at reading time.

#include "Gui/GuiContainer.h"
#include "Util/Singleton.h"

#include <deque>
#include <string>

class GuiManager : public GuiContainer, public Singleton<GuiManager>
{
public:
    GuiManager();
    ~GuiManager() override;

    static GuiManager* GetSingleton() { return CheckedSingleton("GuiManager"); }

    // Reads one window of a layout file and registers it under its table name.
    GuiContainer* CreateContainer(const std::string& fileName, const std::string& tableName);

    // Queues a control. A control already waiting in the queue is not queued again: the entry
    // reads the control's state when it reaches the front, so a second entry would only let one
    // click be acted on twice.
    void SetMessages(GuiElement* element);
    // The oldest message, or null; it stays in the queue.
    GuiElement* GetMessage() const;
    void PopMessage();
    // Drops every entry of a control that is going away.
    void ForgetMessages(const GuiElement* element);
    size_t GetMessageCount() const { return mMessages.size(); }
    bool IsQueued(const GuiElement* element) const;

    // Every window's own update, in registration order.
    void Update() override;
    // The game draws the windows it shows itself.
    void Render() override {}

private:
    std::deque<GuiElement*> mMessages;
};
