#pragma once
// The graphics device the renderer and the textures draw through: a device that can be lost and
// reset, one dynamic vertex buffer and one static index buffer with locks, textures in a managed
// pool (they survive a reset) or the default pool (they must be released before one), a small
// set of fixed render states, row-vector projection matrices, clear and present.
//
// Both backends implement it: OpenGL 3.3 core through SDL2, and a recording device for tests.
// Every object is released through its own Release(); nothing is deleted by its user.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

enum class GraphicsResult
{
    Ok,
    Failed,
    // The device is lost and cannot be reset yet.
    DeviceLost,
    // The device is lost and can be reset now.
    DeviceNotReset,
    OutOfMemory,
    InvalidCall
};

enum class PixelFormat
{
    Unknown,
    X8R8G8B8,
    A8R8G8B8,
    R5G6B5
};

struct DisplayMode
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned refreshRate = 0;
    PixelFormat format = PixelFormat::Unknown;
};

// What identifies the adapter, for the start-up report.
struct AdapterInfo
{
    std::string vendor;
    std::string renderer;
    std::string version;
    unsigned maxTextureWidth = 0;
    unsigned maxTextureHeight = 0;
    // Local video memory in bytes; 0 when the backend cannot tell.
    std::uint64_t videoMemory = 0;
    // The driver's version in four 16-bit parts, the most significant first (product, version,
    // subversion, build); 0 when unknown.
    std::uint64_t driverVersion = 0;
    // The device's bus identification; 0 when unknown.
    unsigned vendorId = 0;
    unsigned deviceId = 0;
    unsigned subSysId = 0;
    unsigned revision = 0;
};

enum class SwapEffect
{
    Discard,
    Flip
};

enum class PresentInterval
{
    // The backend's own choice (vertical sync where it is the norm).
    Default,
    // No wait for the vertical blank.
    Immediate
};

struct PresentParameters
{
    unsigned backBufferWidth = 0;
    unsigned backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    unsigned backBufferCount = 1;
    bool windowed = true;
    SwapEffect swapEffect = SwapEffect::Discard;
    PresentInterval interval = PresentInterval::Default;
};

enum class VertexProcessing
{
    Hardware,
    Mixed,
    Software
};

enum class MemoryPool
{
    // A system copy is kept; the resource survives a reset.
    Managed,
    // Lives on the device only; must be released before a reset can succeed.
    Default
};

enum class TextureUsage
{
    Normal,
    RenderTarget
};

// The vertex layout the renderer uses: position (3 floats), ARGB colour word, one uv pair.
inline constexpr std::uint32_t kVertexFormatXyzColourUv = 0x142;

enum class RenderState
{
    CullMode,
    Lighting,
    AlphaBlendEnable,
    AlphaTestEnable,
    AlphaRef,
    AlphaFunc,
    ZWriteEnable,
    SrcBlend,
    DestBlend
};

// Values of RenderState::CullMode.
enum CullValue : std::uint32_t
{
    kCullNone = 1,
    kCullClockwise = 2,
    kCullCounterClockwise = 3
};

// Values of RenderState::SrcBlend and RenderState::DestBlend.
enum BlendValue : std::uint32_t
{
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColour = 3,
    kBlendInvSrcColour = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6
};

// Values of RenderState::AlphaFunc.
enum CompareValue : std::uint32_t
{
    kCmpNever = 1,
    kCmpLess = 2,
    kCmpEqual = 3,
    kCmpLessEqual = 4,
    kCmpGreater = 5,
    kCmpNotEqual = 6,
    kCmpGreaterEqual = 7,
    kCmpAlways = 8
};

enum class TextureStageState
{
    ColourOp,
    ColourArg1,
    ColourArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    MipFilter,
    MagFilter,
    MinFilter
};

// Values of the Op states.
enum TextureOpValue : std::uint32_t
{
    kOpDisable = 1,
    kOpSelectArg1 = 2,
    kOpSelectArg2 = 3,
    kOpModulate = 4
};

// Values of the Arg states.
enum TextureArgValue : std::uint32_t
{
    kArgDiffuse = 0,
    kArgCurrent = 1,
    kArgTexture = 2
};

// Values of the filter states.
enum FilterValue : std::uint32_t
{
    kFilterNone = 0,
    kFilterPoint = 1,
    kFilterLinear = 2
};

enum class TransformKind
{
    View,
    Projection
};

// A 4 x 4 matrix for row vectors (v' = v x M): m[3][0], m[3][1], m[3][2] hold the translation.
struct Matrix4
{
    float m[4][4] = {};
};

Matrix4 MatrixIdentity();
Matrix4 MatrixScaling(float sx, float sy, float sz);
Matrix4 MatrixTranslation(float tx, float ty, float tz);
// a x b: a is applied first.
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);
// Left-handed orthographic projection of the box l..r, b..t, zn..zf onto -1..1, -1..1, 0..1.
Matrix4 MatrixOrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf);

class GraphicsSurface
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    virtual ~GraphicsSurface() = default;
};

// A vertex or an index buffer.
class GraphicsBuffer
{
public:
    // A write pointer to the whole buffer. With discard the previous contents are given up, so
    // the backend can hand out fresh storage while a draw from the old one is still pending.
    virtual GraphicsResult Lock(bool discard, void** data) = 0;
    virtual GraphicsResult Unlock() = 0;
    virtual std::size_t GetSize() const = 0;
    virtual void Release() = 0;

protected:
    virtual ~GraphicsBuffer() = default;
};

struct LockedRect
{
    // Rows are pitch bytes apart; a texel is the word a << 24 | r << 16 | g << 8 | b.
    int pitch = 0;
    void* bits = nullptr;
};

class GraphicsTexture
{
public:
    virtual unsigned GetWidth() const = 0;
    virtual unsigned GetHeight() const = 0;
    // Level 0 only, the whole surface; the contents become the texture at Unlock.
    virtual GraphicsResult LockRect(LockedRect* locked) = 0;
    virtual GraphicsResult UnlockRect() = 0;
    // The level-0 surface with one reference added, or null.
    virtual GraphicsSurface* GetSurfaceLevel0() = 0;
    virtual void Release() = 0;

protected:
    virtual ~GraphicsTexture() = default;
};

// The size of an image decoded by CreateTextureFromFileInMemory.
struct ImageInfo
{
    unsigned width = 0;
    unsigned height = 0;
};

class GraphicsDevice
{
public:
    // Puts the device in the given mode. Fails while any default-pool resource or a surface
    // reference is alive. After success every state is back at its default.
    virtual GraphicsResult Reset(const PresentParameters& params) = 0;
    // Ok, DeviceLost (not resettable yet) or DeviceNotReset (reset now).
    virtual GraphicsResult TestCooperativeLevel() = 0;
    virtual GraphicsResult Present() = 0;

    virtual GraphicsResult CreateVertexBuffer(std::size_t bytes, std::uint32_t vertexFormat, MemoryPool pool,
                                              GraphicsBuffer** buffer) = 0;
    // 16-bit indices.
    virtual GraphicsResult CreateIndexBuffer(std::size_t bytes, MemoryPool pool, GraphicsBuffer** buffer) = 0;
    virtual GraphicsResult SetVertexFormat(std::uint32_t vertexFormat) = 0;
    // Null unbinds.
    virtual GraphicsResult SetStreamSource(GraphicsBuffer* buffer, unsigned stride) = 0;
    virtual GraphicsResult SetIndices(GraphicsBuffer* buffer, unsigned baseVertex) = 0;
    // A triangle list drawn from the bound buffers.
    virtual GraphicsResult DrawIndexedTriangles(unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                                                unsigned triangleCount) = 0;

    // Stage 0; null draws as if the texture were opaque white.
    virtual GraphicsResult SetTexture(GraphicsTexture* texture) = 0;
    virtual GraphicsResult SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual GraphicsResult SetTextureStageState(TextureStageState state, std::uint32_t value) = 0;
    virtual GraphicsResult SetTransform(TransformKind kind, const Matrix4& matrix) = 0;
    // Clears the whole render target to the colour word a << 24 | r << 16 | g << 8 | b.
    virtual GraphicsResult Clear(std::uint32_t argb) = 0;
    virtual GraphicsResult BeginScene() = 0;
    virtual GraphicsResult EndScene() = 0;

    // Current render target and depth surface, each with a reference added.
    virtual GraphicsResult GetRenderTarget(GraphicsSurface** surface) = 0;
    virtual GraphicsResult GetDepthStencilSurface(GraphicsSurface** surface) = 0;
    virtual GraphicsResult SetRenderTarget(GraphicsSurface* target, GraphicsSurface* depth) = 0;

    // One level, A8R8G8B8 only.
    virtual GraphicsResult CreateTexture(unsigned width, unsigned height, TextureUsage usage,
                                         PixelFormat format, MemoryPool pool, GraphicsTexture** texture) = 0;
    // Decodes a whole image file (picked by its signature, not its name: PNG or JPEG) into an
    // A8R8G8B8 texture of the image's own size, one level, no filtering or resizing.
    virtual GraphicsResult CreateTextureFromFileInMemory(const void* data, std::size_t size, MemoryPool pool,
                                                         GraphicsTexture** texture, ImageInfo* info) = 0;

    virtual void Release() = 0;

protected:
    virtual ~GraphicsDevice() = default;
};

// The graphics system of the machine: the desktop mode, the adapter and device creation.
class GraphicsSystem
{
public:
    // The desktop's own mode (not a mode a full-screen program set).
    virtual GraphicsResult GetAdapterDisplayMode(DisplayMode* mode) = 0;
    virtual GraphicsResult GetAdapterInfo(AdapterInfo* info) = 0;
    // The window is the application's window (the backend may know it already).
    virtual GraphicsResult CreateDevice(void* window, VertexProcessing processing,
                                        const PresentParameters& params, GraphicsDevice** device) = 0;
    virtual void Release() = 0;

protected:
    virtual ~GraphicsSystem() = default;
};

// Null when the machine has no graphics.
GraphicsSystem* CreateGraphicsSystem();

// The settle wait after a successful reset (the test backend records it and returns at once).
void WaitAfterReset(unsigned milliseconds);

} // namespace platform
