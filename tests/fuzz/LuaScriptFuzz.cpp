// Arbitrary bytes as a data script: run them in the data-script state, then read every table
// they leave behind with the calls the description readers use.

#include "FuzzSupport.h"
#include "Script/LuaScript.h"
#include "TestPlatform.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

struct Walk
{
    LuaScript& script;
    const std::uint8_t* data;
    std::size_t size;
    int visits = 0;
    float sink = 0.0f;

    bool Bit(int n) const { return size != 0 && ((data[n % size] >> (n % 8)) & 1) != 0; }

    // What the readers do with one value.
    void Read(const LuaObject& value)
    {
        ++visits;
        if (value.IsNumber())
            sink += static_cast<float>(value.ToNumber()) + static_cast<float>(value.ToInt());
        if (value.IsString())
        {
            const char* text = value.ToString();
            if (text != nullptr)
                sink += static_cast<float>(std::string(text).size());
        }
        if (!value.IsTable())
        {
            // Readers reach through values that are no tables too.
            float a = 0, b = 0, c = 0, d = 0;
            value.Get4Numbers(a, b, c, d);
            (void)value.Get("Pos").GetAt(1).IsNil();
        }
    }

    void Table(const LuaObject& table, int depth)
    {
        LuaStackGuard guard(script);
        Read(table);
        float n[9];
        table.Get2Numbers(n[0], n[1]);
        table.Get3Numbers(n[0], n[1], n[2]);
        table.Get4Numbers(n[0], n[1], n[2], n[3]);
        table.Get5Numbers(n[0], n[1], n[2], n[3], n[4]);
        table.Get6Numbers(n[0], n[1], n[2], n[3], n[4], n[5]);
        table.Get9Numbers(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
        const char* keys[] = {"Name", "Image", "Pos", "SrcRect", "Colour", "Type", "Size"};
        for (const char* key : keys)
            Read(table.Get(key));
        for (int i = 1; i <= 3; ++i)
            Read(table.GetAt(i));

        LuaScript walker(script.GetState());
        walker.PushNil();
        int entries = 0;
        while (visits < 5000 && walker.Next(table.GetStackIndex()) != 0)
        {
            {
                LuaStackGuard entryGuard(walker);
                LuaObject entry = walker.MakeObject(walker.GetTop());
                // Now and then a reader that reads the key as text, which breaks the walk.
                if (Bit(visits))
                    Read(walker.MakeObject(-2));
                if (entry.IsTable() && depth < 24)
                    Table(entry, depth + 1);
                else
                    Read(entry);
            }
            walker.Pop();
            if (++entries > 64)
                break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    testplatform::ClearReports();
    fuzzsupport::Budget budget;
    fuzzsupport::gBudget = &budget;
    {
        LuaScript script;
        lua_State* state = script.GetState();
        if (state == nullptr)
            return 0;
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, "print");

        // A script that loops or allocates without end is cut short and counts as a failed run.
        const int result = fuzzsupport::RunCapped(script, budget, data, size, "fuzz.lua");
        if (result != LuaScript::kLoaded && result != LuaScript::kScriptError)
            std::abort();

        const int top = script.GetTop();
        Walk walk{script, data, size};
        {
            LuaStackGuard guard(script);
            LuaObject globals = script.MakeObject(LUA_GLOBALSINDEX);
            walk.Table(globals, 0);
            const char* names[] = {"Sprite", "Animation", "CharList", "Image", "Emitters", "Window", "List"};
            for (const char* name : names)
                walk.Table(script.GetGlobal(name), 1);
        }
        // After any reader the stack is where it was.
        if (script.GetTop() != top)
            std::abort();
    }
    fuzzsupport::gBudget = nullptr;
    return 0;
}
