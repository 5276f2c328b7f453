// Arbitrary bytes as a particle file: every table the script leaves in its globals is read as an
// effect and as a motion path, then run, copied, moved, restarted and drawn on the recording
// device, so the reader, the emitters' arithmetic and the paths meet whatever numbers a file
// can hold.

#include "../fuzz/FuzzSupport.h"

#include "File/FileSysManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleSystem.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "Util/Moveable.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace
{

// One static instance serves all inputs, so sprite counts carry over from one input to the next.
// The members are destroyed in reverse order of declaration: the sprites go before the renderer,
// and the file system goes last.
struct Machine
{
    Machine()
    {
        testplatform::ResetGraphics();
        files = std::make_unique<FileSysManager>();
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        sprites = std::make_unique<SpriteManager>();
    }
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
};

// Checks that every particle slot is either live or free: with a quota of 500 and 3 live
// particles, exactly 497 must be free. A slot that is lost or counted twice aborts the run.
void CheckEmitters(const ParticleSystem& system)
{
    for (std::uint16_t i = 0; i < system.GetCount(); ++i)
    {
        const BaseParticleSystem& emitter = *system.GetBaseParticleSystem(i);
        if (emitter.GetLiveCount() + emitter.GetFreeCount() !=
            static_cast<std::size_t>(emitter.GetParticlesQuota()))
            std::abort();
        if (emitter.GetParticlesQuota() > BaseParticleSystem::kMaxQuota)
            std::abort();
    }
}

void Exercise(RenderSystem& renderer, const LuaObject& table, std::uint8_t choice)
{
    // The frame lengths include a zero step, a tiny one and a three-second one, so the emitters
    // also meet frames in which no time passes or many particles fall due at once.
    const float steps[] = {0.016f, 0.5f, 0.0f, 3.0f, 0.1f, 1.0e-4f};
    renderer.BeginRender(true, nullptr);
    {
        ParticleSystem system;
        system.Read(table);
        // Whatever the table asks for, what it got stays within the reader's budget.
        long long used = 0;
        // Each emitter costs a fixed weight plus its quota, so two emitters with quotas 100 and 50
        // use twice the weight plus 150. Even emitters without particles therefore count towards
        // the budget.
        for (std::uint16_t i = 0; i < system.GetCount(); ++i)
            used += ParticleSystem::kEmitterWeight + system.GetBaseParticleSystem(i)->GetParticlesQuota();
        if (used > ParticleSystem::kParticleBudget)
            std::abort();
        ParticleSystem copy;
        copy.CopyFrom(system);
        for (float dt : steps)
        {
            // The original and its copy run at different speeds: choice 7 gives factor 2, so a
            // step of 0.5 becomes 1.0, while a multiple of 5 holds the original at zero time as
            // the copy goes on.
            system.Update(dt * static_cast<float>(choice % 5));
            copy.Update(dt);
            system.Draw();
            copy.Draw();
            CheckEmitters(system);
            CheckEmitters(copy);
        }
        copy.SetPos(Vector2(1.5e9f * static_cast<float>(choice & 1), -2.5f * choice));
        // Turned on between two position changes, so the first is made with the flag as copied and
        // the second, a jump close to the largest float, with it set.
        copy.SetMoveParticles(true);
        copy.SetPos(Vector2(-3.0e38f, 7.7f));
        copy.Restart();
        copy.SetLoop((choice & 2) != 0);
        copy.Update(0.25f);
        copy.Draw();
        CheckEmitters(copy);
    }
    {
        Moveable path;
        path.Load(table);
        Moveable copy;
        // Assigned to an existing object, so this runs the assignment operator and not the copy
        // constructor.
        copy = path;
        Vector2 point;
        for (float dt : steps)
        {
            path.Update(dt, point);
            // The copy is stepped backwards, so the path also meets negative time.
            copy.Update(-dt, point);
        }
        // An empty path has no key to choose, and the remainder by zero would be undefined.
        if (path.GetKeyCount() != 0)
            path.SetValue(static_cast<std::uint16_t>(choice % path.GetKeyCount()), point);
    }
    renderer.EndRender();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Machine machine;
    testplatform::ClearReports();
    testplatform::ClearDraws();
    testplatform::ClearGraphicsCalls();

    // Declared before the script, the budget is destroyed after it, so gBudget still points to a
    // live object while the Lua state closes.
    fuzzsupport::Budget budget;
    fuzzsupport::gBudget = &budget;
    {
        LuaScript script;
        lua_State* state = script.GetState();
        if (state == nullptr)
            return 0;
        // Taken before the script runs, so that the libraries' own globals can be told from the
        // tables that the input creates.
        const std::set<std::string> libraries = fuzzsupport::GlobalNames(state);
        fuzzsupport::RunCapped(script, budget, data, size, "fuzz.particle");

        // The baseline is taken after the script has run, so the check at the end measures only
        // what the readers leave behind.
        const int top = script.GetTop();
        const std::size_t sprites = machine.sprites->GetCount();
        machine.renderer->BeginFrame();
        fuzzsupport::ForEachOwnTable(script, libraries, 4,
                                     [&](const LuaObject& table, int taken)
                                     {
                                         // The table's number picks the byte: with 10 bytes of
                                         // input, table 12 uses data[2]. Empty input uses 0, which
                                         // avoids a remainder by zero.
                                         Exercise(*machine.renderer, table,
                                                  size != 0 ? data[static_cast<std::size_t>(taken) % size]
                                                            : 0);
                                         return true;
                                     });
        // After every reader the stack is where it was, and every emitter gave its animation back.
        if (script.GetTop() != top || machine.sprites->GetCount() != sprites)
            std::abort();
    }
    fuzzsupport::gBudget = nullptr;
    return 0;
}
