#pragma once
// The vertex block of one drawable: one quad, its texture and its blend mode. The drawable owns
// it and hands it to RenderSystem::AddQuads.

#include "Render/Vertex.h"

#include <cstdint>

class Texture;

class RenderData
{
public:
    RenderData() = default;
    ~RenderData();
    RenderData(const RenderData&) = delete;
    RenderData& operator=(const RenderData&) = delete;

    // Blend mode 0 and four fresh vertices.
    void Init();
    void SetData(unsigned index, float x, float y, float z, std::uint32_t colour, float u, float v);
    void Free();

    Vertex* GetVertices() const { return mVertexData; }
    unsigned GetVertexCount() const { return mVertexCount; }
    Texture* GetTexture() const { return mTexture; }
    void SetTexture(Texture* texture) { mTexture = texture; }
    // 0 alpha blending, 1 inverse source colour, 2 additive.
    int GetBlendMode() const { return mBlendMode; }
    void SetBlendMode(int mode) { mBlendMode = mode; }

    Vertex* mVertexData = nullptr;
    unsigned mVertexCount = 0;
    Texture* mTexture = nullptr;
    int mBlendMode = 0;
};
