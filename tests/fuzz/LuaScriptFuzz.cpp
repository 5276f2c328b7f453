// Arbitrary bytes as a data script: run them in the data-script state, then read every table
// they leave behind with the calls the description readers use.

#include "File/FileData.h"
#include "Script/LuaScript.h"
#include "TestPlatform.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

// A script may loop or allocate without end; for fuzzing, both are cut short and count as a
// failed run. Memory is only capped while the script runs: the readers must not meet a failed
// allocation outside a protected call.
struct Budget
{
    std::size_t used = 0;
    std::size_t limit = 32u << 20;
    int hooks = 0;
};

Budget* gBudget = nullptr;

std::size_t Less(std::size_t used, std::size_t n)
{
    return n < used ? used - n : 0;
}

// Blocks made before the allocator was set are counted as 0 bytes; frees never go below 0.
void* CappedAlloc(void* ud, void* block, std::size_t oldSize, std::size_t newSize)
{
    Budget& budget = *static_cast<Budget*>(ud);
    if (newSize == 0)
    {
        budget.used = Less(budget.used, oldSize);
        std::free(block);
        return nullptr;
    }
    // Lua expects shrinking to succeed.
    if (newSize > oldSize && Less(budget.used, oldSize) + newSize > budget.limit)
        return nullptr;
    void* resized = std::realloc(block, newSize);
    if (resized != nullptr)
        budget.used = Less(budget.used, oldSize) + newSize;
    return resized;
}

void CountHook(lua_State* state, lua_Debug*)
{
    if (++gBudget->hooks > 2000)
        luaL_error(state, "instruction budget spent");
}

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
    Budget budget;
    gBudget = &budget;
    {
        LuaScript script;
        lua_State* state = script.GetState();
        if (state == nullptr)
            return 0;
        lua_setallocf(state, CappedAlloc, &budget);
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, "print");
        lua_sethook(state, CountHook, LUA_MASKCOUNT, 500);

        // The bytes reach the script as a file's contents do: one 0 byte after them.
        FileData file;
        if (size != 0)
            file.Allocate(static_cast<unsigned int>(size), data);
        const int result =
            script.Run(size != 0 ? reinterpret_cast<const char*>(file.GetData()) : "", "fuzz.lua");
        lua_sethook(state, nullptr, 0, 0);
        budget.limit = static_cast<std::size_t>(-1);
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
    gBudget = nullptr;
    return 0;
}
