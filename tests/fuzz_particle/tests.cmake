# The particle file reader, the emitters and the motion paths under libFuzzer (see
# tests/fuzz/tests.cmake for brannox_fuzz_target; that file is included before this one).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(particle_file
    SOURCE tests/fuzz_particle/ParticleFileFuzz.cpp
    LABEL particle
    ENGINE_SOURCES Particle/BaseParticleSystem.cpp Particle/ParticleSystem.cpp Util/Moveable.cpp
                   Render/SpriteBase.cpp Render/Sprite.cpp Render/Animation.cpp Render/MeshSprite.cpp
                   Render/SpriteManager.cpp Render/RenderData.cpp Render/RenderSystem.cpp Render/Texture.cpp
                   Render/TextureManager.cpp Render/JpegImage.cpp
                   Script/LuaScript.cpp Script/LuaObject.cpp Script/LuaStackGuard.cpp
                   File/FileData.cpp File/FileSysLocal.cpp File/FileSysManager.cpp
                   Util/StringUtil.cpp Util/EngineLog.cpp Util/ReportAssert.cpp Util/Colour.cpp Util/MathUtil.cpp
                   Log/LogManager.cpp Log/SystemInfo.cpp
    PLATFORM_SOURCES test/TestTime.cpp test/TestGraphics.cpp test/TestSystemInfo.cpp common/GraphicsMath.cpp common/ImageDecode.cpp
    LIBS -lpng -ljpeg
    RUNS 4000)
endif()
