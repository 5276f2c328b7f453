# The sprite, animation and mesh description readers under libFuzzer (see tests/fuzz/tests.cmake
# for brannox_fuzz_target; that file is included before this one).
if(COMMAND brannox_fuzz_target)
  brannox_fuzz_target(sprite_description
    SOURCE tests/sprite_fuzz/SpriteDescriptionFuzz.cpp
    LABEL render
    ENGINE_SOURCES Render/SpriteBase.cpp Render/Sprite.cpp Render/Animation.cpp Render/MeshSprite.cpp
                   Render/RenderData.cpp Render/RenderSystem.cpp Render/Texture.cpp Render/TextureManager.cpp
                   Render/JpegImage.cpp
                   Script/LuaScript.cpp Script/LuaObject.cpp Script/LuaStackGuard.cpp
                   File/FileData.cpp File/FileSysLocal.cpp File/FileSysManager.cpp
                   Util/StringUtil.cpp Util/EngineLog.cpp Util/ReportAssert.cpp Util/Colour.cpp Util/MathUtil.cpp
                   Log/LogManager.cpp
    PLATFORM_SOURCES test/TestTime.cpp test/TestGraphics.cpp common/GraphicsMath.cpp common/ImageDecode.cpp
    LIBS -lpng -ljpeg
    RUNS 5000)
endif()
