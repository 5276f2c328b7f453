#pragma once
// The graphics device on OpenGL 3.3 core, shared by the files of the device.

#include "PlatformGraphics.h"
#include "SdlGl.h"
#include "SdlGlPrograms.h"
#include "SdlGlResources.h"

#include <SDL.h>

#include <map>
#include <set>
#include <vector>

namespace platform::sdl
{

class GlDevice : public GraphicsDevice
{
public:
    GlDevice(SDL_Window* window, SDL_GLContext context, const PresentParameters& params);
    ~GlDevice() override;
    bool Init();

    GraphicsResult Reset(const PresentParameters& params) override;
    GraphicsResult TestCooperativeLevel() override;
    GraphicsResult Present() override;
    GraphicsResult CreateVertexBuffer(std::size_t bytes, std::uint32_t format, MemoryPool pool,
                                      GraphicsBuffer** buffer) override;
    GraphicsResult CreateIndexBuffer(std::size_t bytes, MemoryPool pool, GraphicsBuffer** buffer) override;
    GraphicsResult SetVertexFormat(std::uint32_t format) override;
    GraphicsResult SetStreamSource(GraphicsBuffer* buffer, unsigned stride) override;
    GraphicsResult SetIndices(GraphicsBuffer* buffer, unsigned baseVertex) override;
    GraphicsResult DrawIndexedTriangles(unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                                        unsigned triangleCount) override;
    GraphicsResult SetTexture(GraphicsTexture* texture) override;
    GraphicsResult SetRenderState(RenderState state, std::uint32_t value) override;
    GraphicsResult SetTextureStageState(TextureStageState state, std::uint32_t value) override;
    GraphicsResult SetTransform(TransformKind kind, const Matrix4& matrix) override;
    GraphicsResult Clear(std::uint32_t argb) override;
    GraphicsResult BeginScene() override { return GraphicsResult::Ok; }
    GraphicsResult EndScene() override { return GraphicsResult::Ok; }
    GraphicsResult GetRenderTarget(GraphicsSurface** surface) override;
    GraphicsResult GetDepthStencilSurface(GraphicsSurface** surface) override;
    GraphicsResult SetRenderTarget(GraphicsSurface* target, GraphicsSurface* depth) override;
    GraphicsResult CreateTexture(unsigned width, unsigned height, TextureUsage usage, PixelFormat format,
                                 MemoryPool pool, GraphicsTexture** texture) override;
    GraphicsResult CreateTextureFromFileInMemory(const void* data, std::size_t size, MemoryPool pool,
                                                 GraphicsTexture** texture, ImageInfo* info) override;
    void Release() override { delete this; }

    void Forget(GlBuffer* buffer);
    void Forget(GlTexture* texture);
    void SurfaceRefs(int delta) { mHeldSurfaces += delta; }
    // A resource bound a texture, a framebuffer or an index buffer of its own behind the
    // device's back: those bindings are not known any more.
    void ForgetBindings()
    {
        mBound.texture = ~0u;
        mBound.framebuffer = ~0u;
        mBound.elementBuffer = ~0u;
    }
    bool ReadBack(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height);
    void GetInfo(AdapterInfo* info) const;
    GLuint MaxTextureSize() const { return static_cast<GLuint>(mMaxTextureSize); }

    std::set<GlBuffer*> mBuffers;
    std::set<GlTexture*> mTextures;

private:
    void ResetStates();
    void ApplyStates();
    void MakeCurrent() { SDL_GL_MakeCurrent(mWindow, mContext); }
    GlProgram* ProgramFor(const ProgramKey& key);
    // Draws go straight into the window while it has the game's size and nothing needs the
    // frame kept; otherwise into the off-screen target.
    void ChooseBackBuffer();
    const GlSurface* CurrentTarget() const { return mTarget ? mTarget : mBackSurface; }
    void BindTarget();
    void BindFramebuffer(GLuint framebuffer);
    void Viewport(GLsizei width, GLsizei height);

    SDL_Window* mWindow;
    SDL_GLContext mContext;
    PresentParameters mParams;
    GLint mMaxTextureSize = 0;
    std::map<ProgramKey, GlProgram> mPrograms;
    GlProgram* mProgram = nullptr;
    GLuint mVao = 0;
    GLuint mSampler = 0;
    GLuint mWhite = 0;
    GLuint mBackTexture = 0;
    GLuint mBackFramebuffer = 0;
    GlSurface* mBackSurface = nullptr;
    GlSurface* mTarget = nullptr;
    bool mDirect = false;

    // What GL has been told, so that nothing is set again unchanged (-1: not known).
    struct Bound
    {
        GLuint framebuffer = ~0u;
        GLsizei viewportWidth = -1, viewportHeight = -1;
        GLint cull = -1; // 0 off, else GL_FRONT or GL_BACK
        GLint blend = -1;
        GLenum srcBlend = 0, destBlend = 0;
        GLint magFilter = -1, minFilter = -1;
        GLuint texture = ~0u;
        GLuint arrayBuffer = ~0u;
        GLuint elementBuffer = ~0u;
    } mBound;

    std::uint32_t mRenderStates[9] = {};
    std::uint32_t mStageStates[9] = {};
    Matrix4 mProjection;
    Matrix4 mView;
    GlTexture* mTexture = nullptr;
    GlBuffer* mStream = nullptr;
    GlBuffer* mIndices = nullptr;
    unsigned mStride = 0;
    std::uint32_t mFormat = 0;
    int mHeldSurfaces = 0;
    bool mLost = false;
    unsigned mLostTestsLeft = 0;
};

// The one device there is (null when none is made); resources of a device that is gone touch
// nothing of GL.
extern GlDevice* gDevice;

} // namespace platform::sdl
