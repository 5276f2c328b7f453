// Mouse and keyboard over SDL: a mouse device with relative axes and a wheel in notch units of
// 120, the key table by virtual-key code, and the characters that key presses typed.
#include "../common/PointerMapping.h"
#include "../common/TextCodec.h"
#include "PlatformInput.h"
#include "SdlInternal.h"

#include <cstring>
#include <string>

namespace platform
{

namespace
{

struct InputState
{
    // Down bits by virtual key, kept from the events as they are translated, so the table and
    // the characters of a frame always describe the same presses.
    std::uint8_t keys[256] = {};
    // Keys and buttons that went down since the last snapshot or read: a press shorter than a
    // frame still shows as down once (else fast typing or a quick click at a low frame rate would
    // be lost).
    std::uint8_t keysPressed[256] = {};
    Uint32 buttonsPressedForKeys = 0;
    Uint32 buttonsPressedForMouse = 0;
    // The characters typed since the last snapshot, and those of the snapshot's frame.
    unsigned char typedPending[256] = {};
    unsigned char typedFrame[256] = {};
    // The key whose press is waiting for its text (0 for none).
    int keyAwaitingText = 0;
    // Mouse movement and wheel since the mouse was last read.
    std::int32_t dx = 0, dy = 0, wheel = 0;
    // The last pointer position seen in window coordinates, and whether it is over the window.
    int lastX = 0, lastY = 0;
    bool pointerInside = false;
};

InputState gInput;

int VirtualKeyFromScancode(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return 'A' + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return '1' + (code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return VK_F1 + (code - SDL_SCANCODE_F1);
    if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24)
        return VK_F1 + 12 + (code - SDL_SCANCODE_F13);
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + (code - SDL_SCANCODE_KP_1);
    switch (code)
    {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH:
        return VK_OEM_5;
    case SDL_SCANCODE_NONUSHASH:
        return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return VK_OEM_102;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
        return 0x2C;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_PERIOD:
        return VK_DECIMAL;
    case SDL_SCANCODE_APPLICATION:
        return VK_APPS;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    case SDL_SCANCODE_LGUI:
        return VK_LWIN;
    case SDL_SCANCODE_RGUI:
        return VK_RWIN;
    default:
        return 0;
    }
}

// Letters follow the layout (as their virtual keys do on a Latin layout); everything else, and
// letters of non-Latin layouts, follow the key's position.
int VirtualKeyOf(const SDL_Keysym& key)
{
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    return VirtualKeyFromScancode(key.scancode);
}

// Windows sets the generic modifier code beside the left or right one.
int GenericModifier(int virtualKey)
{
    switch (virtualKey)
    {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return 0;
    }
}

void UpdateGenericModifiers()
{
    auto& k = gInput.keys;
    k[VK_SHIFT] = (k[VK_LSHIFT] | k[VK_RSHIFT]) & kKeyDown;
    k[VK_CONTROL] = (k[VK_LCONTROL] | k[VK_RCONTROL]) & kKeyDown;
    k[VK_MENU] = (k[VK_LMENU] | k[VK_RMENU]) & kKeyDown;
}

void OnKey(const SDL_KeyboardEvent& event)
{
    const int vk = VirtualKeyOf(event.keysym);
    if (vk <= 0 || vk > 255)
        return;
    if (event.type == SDL_KEYDOWN)
    {
        gInput.keys[vk] = kKeyDown;
        gInput.keysPressed[vk] = kKeyDown;
        if (const int generic = GenericModifier(vk))
            gInput.keysPressed[generic] = kKeyDown;
        if (!event.repeat)
            gInput.keyAwaitingText = vk;
    }
    else
    {
        gInput.keys[vk] = 0;
        if (gInput.keyAwaitingText == vk)
            gInput.keyAwaitingText = 0;
    }
    if (GenericModifier(vk))
        UpdateGenericModifiers();
}

void OnText(const SDL_TextInputEvent& event)
{
    const unsigned char c = CodePointToCp1252(FirstCodePoint(event.text));
    // Text without a fresh key press of its own (an input method's commit) gets a code apart.
    const int vk = gInput.keyAwaitingText ? gInput.keyAwaitingText : VK_PACKET;
    gInput.keyAwaitingText = 0;
    if (c != 0 && gInput.typedPending[vk] == 0)
        gInput.typedPending[vk] = c;
}

void WindowSize(int& width, int& height)
{
    width = height = 0;
    if (SDL_Window* window = sdl::MainWindow())
        SDL_GetWindowSize(window, &width, &height);
}

bool HasFocus()
{
    SDL_Window* window = sdl::MainWindow();
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Only X11 knows where the pointer is outside the window.
bool GlobalPointerKnown()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

class SdlMouse : public MouseDevice
{
public:
    InputResult SetDataFormat() override { return InputResult::Ok; }
    InputResult SetCooperativeLevel(WindowHandle window, bool exclusive) override
    {
        if (!window)
            return InputResult::Failed;
        mExclusive = exclusive;
        return InputResult::Ok;
    }
    InputResult Acquire() override
    {
        // Foreground only: the device cannot be acquired while the window is in the background.
        if (!HasFocus())
        {
            mAcquired = false;
            return InputResult::NotAcquired;
        }
        if (!mAcquired)
        {
            // Movement from before the acquisition is not this device's.
            gInput.dx = gInput.dy = gInput.wheel = 0;
            if (mExclusive)
                SDL_SetRelativeMouseMode(SDL_TRUE);
        }
        mAcquired = true;
        return InputResult::Ok;
    }
    InputResult Unacquire() override
    {
        if (mAcquired && mExclusive)
            SDL_SetRelativeMouseMode(SDL_FALSE);
        mAcquired = false;
        return InputResult::Ok;
    }
    InputResult GetState(MouseState* state) override
    {
        if (!mAcquired)
            return InputResult::NotAcquired;
        if (!HasFocus())
        {
            mAcquired = false;
            return InputResult::InputLost;
        }
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr) | gInput.buttonsPressedForMouse;
        gInput.buttonsPressedForMouse = 0;
        state->x = gInput.dx;
        state->y = gInput.dy;
        state->z = gInput.wheel;
        state->buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
        state->buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
        state->buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
        state->buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
        gInput.dx = gInput.dy = gInput.wheel = 0;
        return InputResult::Ok;
    }
    void Release() override
    {
        Unacquire();
        delete this;
    }

private:
    ~SdlMouse() override = default;
    bool mExclusive = false;
    bool mAcquired = false;
};

class SdlInputSystem : public InputSystem
{
public:
    InputResult CreateMouse(MouseDevice** mouse) override
    {
        *mouse = new SdlMouse();
        return InputResult::Ok;
    }
    void Release() override { delete this; }

private:
    ~SdlInputSystem() override = default;
};

} // namespace

namespace sdl
{

void InputOnEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event.key);
        break;
    case SDL_TEXTINPUT:
        OnText(event.text);
        break;
    case SDL_MOUSEMOTION:
        gInput.dx += event.motion.xrel;
        gInput.dy += event.motion.yrel;
        gInput.lastX = event.motion.x;
        gInput.lastY = event.motion.y;
        gInput.pointerInside = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        gInput.buttonsPressedForKeys |= SDL_BUTTON(event.button.button);
        gInput.buttonsPressedForMouse |= SDL_BUTTON(event.button.button);
        break;
    case SDL_MOUSEWHEEL:
    {
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        gInput.wheel += notches * kWheelDelta;
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            gInput.pointerInside = false;
        else if (event.window.event == SDL_WINDOWEVENT_ENTER)
            gInput.pointerInside = true;
        break;
    default:
        break;
    }
}

void InputOnFocusLost()
{
    std::memset(gInput.keys, 0, sizeof gInput.keys);
    std::memset(gInput.keysPressed, 0, sizeof gInput.keysPressed);
    gInput.buttonsPressedForKeys = gInput.buttonsPressedForMouse = 0;
    std::memset(gInput.typedPending, 0, sizeof gInput.typedPending);
    gInput.keyAwaitingText = 0;
    gInput.dx = gInput.dy = gInput.wheel = 0;
}

} // namespace sdl

InputResult CreateInputSystem(ModuleHandle, InputSystem** system)
{
    *system = new SdlInputSystem();
    return InputResult::Ok;
}

void GetKeyboardState(std::uint8_t keys[256])
{
    // Keeps the window answering the desktop while a program runs frames without taking its
    // messages (a loading screen); the events wait in SDL's queue until then.
    if (sdl::MainWindow())
        SDL_PumpEvents();
    for (int i = 0; i < 256; ++i)
        keys[i] = gInput.keys[i] | gInput.keysPressed[i];
    std::memset(gInput.keysPressed, 0, sizeof gInput.keysPressed);
    const Uint32 buttons =
        (sdl::MainWindow() ? SDL_GetMouseState(nullptr, nullptr) : 0) | gInput.buttonsPressedForKeys;
    gInput.buttonsPressedForKeys = 0;
    keys[VK_LBUTTON] = (buttons & SDL_BUTTON_LMASK) ? kKeyDown : 0;
    keys[VK_RBUTTON] = (buttons & SDL_BUTTON_RMASK) ? kKeyDown : 0;
    keys[VK_MBUTTON] = (buttons & SDL_BUTTON_MMASK) ? kKeyDown : 0;
    keys[VK_XBUTTON1] = (buttons & SDL_BUTTON_X1MASK) ? kKeyDown : 0;
    keys[VK_XBUTTON2] = (buttons & SDL_BUTTON_X2MASK) ? kKeyDown : 0;
    if (SDL_GetModState() & KMOD_CAPS)
        keys[VK_CAPITAL] |= kKeyToggled;
    std::memcpy(gInput.typedFrame, gInput.typedPending, sizeof gInput.typedFrame);
    std::memset(gInput.typedPending, 0, sizeof gInput.typedPending);
}

unsigned char TranslateKey(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    return gInput.typedFrame[virtualKey];
}

CursorPoint GetCursorPos()
{
    SDL_Window* window = sdl::MainWindow();
    if (!window)
        return {};
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    if (GlobalPointerKnown())
    {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        return {x, y};
    }
    // Without a global position: the last one seen over the window, or far outside once the
    // pointer has left it with no button held (held buttons keep the pointer captured).
    if (!gInput.pointerInside && SDL_GetMouseState(nullptr, nullptr) == 0)
        return {wx - 100000, wy - 100000};
    return {wx + gInput.lastX, wy + gInput.lastY};
}

CursorPoint ScreenToClient(WindowHandle window, CursorPoint point)
{
    SDL_Window* sdlWindow = sdl::MainWindow();
    if (!window || !sdlWindow)
        return point;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdlWindow, &wx, &wy);
    int x = point.x - wx;
    int y = point.y - wy;
    // Window units to pixels of the game area: the identity in an unscaled window, a stretch in
    // desktop full screen or on a scaled display.
    int width = 0, height = 0, createdWidth = 0, createdHeight = 0;
    WindowSize(width, height);
    sdl::CreatedSize(window, createdWidth, createdHeight);
    MapToGameArea(x, y, width, height, createdWidth, createdHeight);
    return {x, y};
}

} // namespace platform
