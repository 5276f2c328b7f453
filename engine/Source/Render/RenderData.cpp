/*
 * Allocates, fills and frees the four-vertex block; SetData needs Init first, and reports and
 * drops a write without a block or past its end.
 */
#include "Render/RenderData.h"

#include "Util/ReportAssert.h"

RenderData::~RenderData()
{
    Free();
}

// Can be called again: the old block is freed first, and the texture pointer stays as it was.
void RenderData::Init()
{
    mBlendMode = 0;
    delete[] mVertexData;
    mVertexData = new Vertex[4]();
    mVertexCount = 4;
}

void RenderData::SetData(unsigned index, float x, float y, float z, std::uint32_t colour, float u, float v)
{
    if (mVertexData == nullptr)
    {
        REPORT_ENGINE("mVertexData==NULL (RenderData::SetData)");
        return;
    }
    if (index >= mVertexCount)
    {
        REPORT_ENGINE("RenderData::SetData (index>=mVertexCount)");
        return;
    }
    Vertex& vertex = mVertexData[index];
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.colour = colour;
    vertex.u = u;
    vertex.v = v;
}

void RenderData::Free()
{
    delete[] mVertexData;
    mVertexData = nullptr;
    mVertexCount = 0;
}
