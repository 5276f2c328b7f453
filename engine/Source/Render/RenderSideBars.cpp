// The side bars need the sprite class; kept apart from the renderer's core.

#include "Render/RenderSystem.h"
#include "Render/Sprite.h"

void RenderSystem::DrawSideBars(Sprite* sprite)
{
    const float gameAspect = static_cast<float>(mWidth) / static_cast<float>(mHeight);
    if (!(mAspect > gameAspect) || sprite == nullptr)
        return;
    const int h = static_cast<int>(mHeight);
    sprite->DrawScale(static_cast<int>(-mOffset), 0, static_cast<int>(mOffset + 1.0f), h);
    sprite->DrawScale(static_cast<int>(mWidth), 0, static_cast<int>(mOffset), h);
}
