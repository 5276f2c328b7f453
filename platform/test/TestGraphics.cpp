// The recording graphics device of the test backend.

#include "TestGraphics.h"
#include "PlatformGraphicsHooks.h"

#include "../common/ImageDecode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace testplatform
{

namespace
{

using namespace platform;

class TestTexture;
class TestBuffer;
class TestSurface;

AdapterInfo DefaultAdapter()
{
    AdapterInfo info;
    info.vendor = "test";
    info.renderer = "recording device";
    info.version = "1";
    info.videoMemory = 64u << 20;
    return info;
}

// Everything the tests set or read lives here, outside the device, so the log, the draws and the
// counters can still be read after the device is released.
struct State
{
    unsigned desktopWidth = 1024;
    unsigned desktopHeight = 768;
    unsigned maxTextureSize = 4096;
    AdapterInfo adapter = DefaultAdapter();
    std::map<GraphicsFailure, unsigned> failures;
    std::vector<std::string> calls;
    std::vector<GraphicsDraw> draws;
    PresentParameters lastParams;
    unsigned resets = 0;
    unsigned presents = 0;
    std::vector<unsigned> waits;
    bool lost = false;
    unsigned lostFramesLeft = 0;
    bool deviceExists = false;
    // Objects enter these sets in their constructors and leave in their destructors. Reset, the
    // draw checks and the look-ups by pointer rely on them to know what is still alive.
    std::set<TestBuffer*> buffers;
    std::set<TestTexture*> textures;
    // Surface references the user holds (render targets, depth, render-texture surfaces).
    unsigned heldSurfaceRefs = 0;
    // Starts at 1 because serial 0 stands for no texture in the call log and in the recorded
    // draws.
    unsigned nextSerial = 1;
    bool recording = true;
};

State& S()
{
    // Made on the heap and never deleted: a buffer, texture or device destroyed during program
    // exit still reaches this state from its destructor.
    static State* state = new State();
    return *state;
}

// Takes one planned failure off the count when there is one: after FailNext(what, 2) the first two
// checks fail and the third passes. Asking therefore has a side effect, and the place of the call
// in a condition decides whether a failure is used up.
bool ShouldFail(GraphicsFailure what)
{
    auto it = S().failures.find(what);
    if (it == S().failures.end() || it->second == 0)
        return false;
    --it->second;
    return true;
}

// Callers on the busy paths test the recording flag themselves first, which spares them building
// the string when it would be dropped here.
void Call(const std::string& line)
{
    if (S().recording)
        S().calls.push_back(line);
}

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", value);
    return text;
}

const char* RenderStateName(RenderState s)
{
    // Indexed by the enum's value, so the order must follow RenderState; a new state needs a name
    // here, a default below and room in the device's array.
    static const char* names[] = {"CullMode",        "Lighting", "AlphaBlendEnable",
                                  "AlphaTestEnable", "AlphaRef", "AlphaFunc",
                                  "ZWriteEnable",    "SrcBlend", "DestBlend"};
    return names[static_cast<int>(s)];
}

const char* StageStateName(TextureStageState s)
{
    // In the order of TextureStageState, under the same condition as the table above.
    static const char* names[] = {"ColourOp",  "ColourArg1", "ColourArg2", "AlphaOp",  "AlphaArg1",
                                  "AlphaArg2", "MipFilter",  "MagFilter",  "MinFilter"};
    return names[static_cast<int>(s)];
}

// A surface held by value inside its texture or device, so Release only lowers counts and deletes
// nothing. The shared count of held references is what makes Reset refuse while the engine still
// keeps one.
class TestSurface : public GraphicsSurface
{
public:
    explicit TestSurface(bool isRenderTarget) : mRenderTarget(isRenderTarget) {}
    void AddRef() override
    {
        ++mRefs;
        ++S().heldSurfaceRefs;
    }
    void Release() override
    {
        if (mRefs > 0)
        {
            // The shared count is checked separately, since ResetGraphics sets it to zero while a
            // surface of an earlier test may still carry references; without the check it would
            // wrap round.
            --mRefs;
            if (S().heldSurfaceRefs > 0)
                --S().heldSurfaceRefs;
        }
    }
    bool IsTextureTarget() const { return mRenderTarget; }

private:
    bool mRenderTarget;
    unsigned mRefs = 0;
};

// A block of ordinary memory that serves as a vertex or an index buffer. It belongs to whoever
// asked for it and ends with the one Release, since there is no reference count.
class TestBuffer : public GraphicsBuffer
{
public:
    TestBuffer(std::size_t size, bool index, MemoryPool pool) : mData(size), mIndex(index), mPool(pool)
    {
        S().buffers.insert(this);
    }
    ~TestBuffer() override { S().buffers.erase(this); }

    GraphicsResult Lock(bool discard, void** data) override
    {
        if (data == nullptr || mLocked)
            return GraphicsResult::InvalidCall;
        // The buffer kind is tested first, so that locking a vertex buffer does not use up a
        // failure planned for index locks.
        if (mIndex && ShouldFail(GraphicsFailure::IndexLock))
            return GraphicsResult::Failed;
        // Discarded contents are garbage: a caller that relies on them shows in tests.
        if (discard && S().recording)
            std::fill(mData.begin(), mData.end(), static_cast<unsigned char>(0xCD));
        if (S().recording)
            Call(std::string(mIndex ? "LockIndex" : "LockVertex") + (discard ? " discard" : ""));
        mLocked = true;
        *data = mData.data();
        return GraphicsResult::Ok;
    }
    GraphicsResult Unlock() override
    {
        if (!mLocked)
            return GraphicsResult::InvalidCall;
        mLocked = false;
        if (S().recording)
            Call(mIndex ? "UnlockIndex" : "UnlockVertex");
        return GraphicsResult::Ok;
    }
    std::size_t GetSize() const override { return mData.size(); }
    void Release() override
    {
        if (S().recording)
            Call(mIndex ? "ReleaseIndexBuffer" : "ReleaseVertexBuffer");
        delete this;
    }

    bool IsLocked() const { return mLocked; }
    bool IsIndex() const { return mIndex; }
    MemoryPool Pool() const { return mPool; }
    const std::vector<unsigned char>& Data() const { return mData; }

private:
    std::vector<unsigned char> mData;
    bool mIndex;
    MemoryPool mPool;
    bool mLocked = false;
};

class TestTexture : public GraphicsTexture
{
public:
    // Texels start as zero, and the serial is drawn from the shared counter, so the log can name a
    // texture even where a later one gets the same address.
    TestTexture(unsigned w, unsigned h, TextureUsage usage, MemoryPool pool)
        : mWidth(w), mHeight(h), mUsage(usage), mPool(pool), mTexels(static_cast<std::size_t>(w) * h),
          mSerial(S().nextSerial++), mSurface(usage == TextureUsage::RenderTarget)
    {
        S().textures.insert(this);
    }
    ~TestTexture() override { S().textures.erase(this); }

    unsigned GetWidth() const override { return mWidth; }
    unsigned GetHeight() const override { return mHeight; }
    GraphicsResult LockRect(LockedRect* locked) override
    {
        if (locked == nullptr || mLocked)
            return GraphicsResult::InvalidCall;
        if (ShouldFail(GraphicsFailure::TextureLock))
            return GraphicsResult::Failed;
        const int pitch = TexturePitch(mWidth);
        // The caller writes to a separate staging block filled with 0xEE, not to the texels. What
        // it leaves unwritten arrives in the texture as 0xEE bytes, even where the old texels held
        // something else.
        mStaging.assign(static_cast<std::size_t>(pitch) * mHeight, 0xEE);
        locked->pitch = pitch;
        locked->bits = mStaging.data();
        mLocked = true;
        Call("LockRect " + std::to_string(mSerial));
        return GraphicsResult::Ok;
    }
    GraphicsResult UnlockRect() override
    {
        if (!mLocked)
            return GraphicsResult::InvalidCall;
        const int pitch = TexturePitch(mWidth);
        // Copies row by row and leaves the padding out. For a width of 4 the pitch is 28: row 1 is
        // read from byte 28 of the staging block, 16 bytes of it, and lands at texel 4.
        for (unsigned y = 0; y < mHeight; ++y)
            std::memcpy(&mTexels[static_cast<std::size_t>(y) * mWidth],
                        &mStaging[static_cast<std::size_t>(y) * pitch], static_cast<std::size_t>(mWidth) * 4);
        mStaging.clear();
        mLocked = false;
        Call("UnlockRect " + std::to_string(mSerial));
        return GraphicsResult::Ok;
    }
    GraphicsSurface* GetSurfaceLevel0() override
    {
        // The surface is a member of the texture, so the pointer is good only as long as the
        // texture is. The reference counted here has to be given back before Reset can succeed.
        mSurface.AddRef();
        return &mSurface;
    }
    void Release() override
    {
        Call("ReleaseTexture " + std::to_string(mSerial));
        // Deletes at once, whatever references to the surface are out; those stay in the shared
        // count, so a forgotten one keeps Reset failing.
        delete this;
    }

    unsigned Serial() const { return mSerial; }
    MemoryPool Pool() const { return mPool; }
    TextureUsage Usage() const { return mUsage; }
    std::vector<std::uint32_t>& Texels() { return mTexels; }
    TestSurface* Surface() { return &mSurface; }

private:
    unsigned mWidth;
    unsigned mHeight;
    TextureUsage mUsage;
    MemoryPool mPool;
    std::vector<std::uint32_t> mTexels;
    std::vector<unsigned char> mStaging;
    bool mLocked = false;
    unsigned mSerial;
    TestSurface mSurface;
};

// The values a device starts with and returns to on Reset. Recorded draws carry the full set, so a
// state the engine forgot to set again shows up there with its default.
std::uint32_t DefaultRenderState(RenderState s)
{
    switch (s)
    {
    case RenderState::CullMode:
        return kCullCounterClockwise;
    case RenderState::Lighting:
        return 1;
    case RenderState::AlphaBlendEnable:
    case RenderState::AlphaTestEnable:
    case RenderState::AlphaRef:
        return 0;
    case RenderState::AlphaFunc:
        return kCmpAlways;
    case RenderState::ZWriteEnable:
        return 1;
    case RenderState::SrcBlend:
        return kBlendOne;
    case RenderState::DestBlend:
        return kBlendZero;
    }
    // Reached only by a value outside the enum; the cases above cover the nine states.
    return 0;
}

std::uint32_t DefaultStageState(TextureStageState s)
{
    switch (s)
    {
    case TextureStageState::ColourOp:
        return kOpModulate;
    case TextureStageState::ColourArg1:
    case TextureStageState::AlphaArg1:
        return kArgTexture;
    case TextureStageState::ColourArg2:
    case TextureStageState::AlphaArg2:
        return kArgCurrent;
    case TextureStageState::AlphaOp:
        return kOpSelectArg1;
    case TextureStageState::MipFilter:
        return kFilterNone;
    case TextureStageState::MagFilter:
    case TextureStageState::MinFilter:
        return kFilterPoint;
    }
    return 0;
}

// Checks and records the engine's calls instead of drawing. The setters store the current state,
// DrawIndexedTriangles copies it into a record together with the geometry, and Reset or a new
// device starts from the defaults. Calls are logged before their arguments are checked, so refused
// calls appear in the log too.
class TestDevice : public GraphicsDevice
{
public:
    explicit TestDevice(const PresentParameters& params)
    {
        // Making a device stores its parameters but does not count as a reset; only a successful
        // Reset raises that counter.
        S().deviceExists = true;
        S().lastParams = params;
        ResetStates();
    }
    ~TestDevice() override { S().deviceExists = false; }

    GraphicsResult Reset(const PresentParameters& params) override
    {
        Call(std::string("Reset ") + (params.windowed ? "windowed" : "fullscreen"));
        if (ShouldFail(GraphicsFailure::Reset))
            return GraphicsResult::Failed;
        // The wait must have run out first, and only TestCooperativeLevel counts it down: an
        // engine that calls Reset over and over without asking gets DeviceLost each time.
        if (S().lost && S().lostFramesLeft > 0)
            return GraphicsResult::DeviceLost;
        // Objects in the default pool and held surfaces must be released beforehand. This is
        // checked before anything is changed, so a refused Reset leaves states, parameters and the
        // lost flag as they were.
        if (LiveDefaultPool() > 0 || S().heldSurfaceRefs > 0)
            return GraphicsResult::InvalidCall;
        S().lost = false;
        S().lastParams = params;
        ++S().resets;
        ResetStates();
        return GraphicsResult::Ok;
    }
    GraphicsResult TestCooperativeLevel() override
    {
        Call("TestCooperativeLevel");
        if (!S().lost)
            return GraphicsResult::Ok;
        // After LoseDevice(2) two calls answer DeviceLost, and those that follow answer
        // DeviceNotReset until a Reset succeeds. LoseDevice(0) goes straight to DeviceNotReset.
        if (S().lostFramesLeft > 0)
        {
            --S().lostFramesLeft;
            return GraphicsResult::DeviceLost;
        }
        return GraphicsResult::DeviceNotReset;
    }
    GraphicsResult Present() override
    {
        Call("Present");
        // Counted even when the device is lost, so the number is of attempts and not of frames
        // shown.
        ++S().presents;
        return S().lost ? GraphicsResult::DeviceLost : GraphicsResult::Ok;
    }

    GraphicsResult CreateVertexBuffer(std::size_t bytes, std::uint32_t format, MemoryPool pool,
                                      GraphicsBuffer** buffer) override
    {
        Call("CreateVertexBuffer " + std::to_string(bytes) + " " + Hex(format));
        if (buffer == nullptr)
            return GraphicsResult::InvalidCall;
        *buffer = nullptr;
        // The planned failure is asked for first and is therefore used up even when the device is
        // lost and the call would have failed anyway.
        if (ShouldFail(GraphicsFailure::VertexBuffer) || S().lost)
            return GraphicsResult::Failed;
        *buffer = new TestBuffer(bytes, false, pool);
        return GraphicsResult::Ok;
    }
    GraphicsResult CreateIndexBuffer(std::size_t bytes, MemoryPool pool, GraphicsBuffer** buffer) override
    {
        Call("CreateIndexBuffer " + std::to_string(bytes));
        if (buffer == nullptr)
            return GraphicsResult::InvalidCall;
        *buffer = nullptr;
        if (ShouldFail(GraphicsFailure::IndexBuffer) || S().lost)
            return GraphicsResult::Failed;
        *buffer = new TestBuffer(bytes, true, pool);
        return GraphicsResult::Ok;
    }
    GraphicsResult SetVertexFormat(std::uint32_t format) override
    {
        Call("SetVertexFormat " + Hex(format));
        mFormat = format;
        return GraphicsResult::Ok;
    }
    GraphicsResult SetStreamSource(GraphicsBuffer* buffer, unsigned stride) override
    {
        Call(std::string("SetStreamSource ") + (buffer ? std::to_string(stride) : "null"));
        // No reference is taken: the buffer may be released while it is still bound here, which
        // the draw call checks for.
        mStream = static_cast<TestBuffer*>(buffer);
        mStride = stride;
        return GraphicsResult::Ok;
    }
    GraphicsResult SetIndices(GraphicsBuffer* buffer, unsigned baseVertex) override
    {
        Call(std::string("SetIndices ") + (buffer ? std::to_string(baseVertex) : "null"));
        mIndices = static_cast<TestBuffer*>(buffer);
        return GraphicsResult::Ok;
    }
    GraphicsResult DrawIndexedTriangles(unsigned minIndex, unsigned vertexCount, unsigned startIndex,
                                        unsigned triangleCount) override
    {
        // With recording off, only the bindings are checked and nothing is copied, so long runs do
        // not pile up draws in memory.
        if (!S().recording)
            return mStream != nullptr && mIndices != nullptr ? GraphicsResult::Ok
                                                             : GraphicsResult::InvalidCall;
        Call("Draw " + std::to_string(triangleCount));
        // The order matters: the pointers are looked up in the set of live buffers before IsLocked
        // reads through them, as a bound buffer may have been deleted since. The vertex layout
        // must be the one with a stride of 24 bytes.
        if (mStream == nullptr || mIndices == nullptr || S().buffers.count(mStream) == 0 ||
            S().buffers.count(mIndices) == 0 || mStream->IsLocked() || mIndices->IsLocked() ||
            mFormat != kVertexFormatXyzColourUv || mStride != 24)
            return GraphicsResult::InvalidCall;
        const std::size_t indexCount = static_cast<std::size_t>(triangleCount) * 3;
        // Indices take two bytes each. Two triangles from startIndex 6 need (6 + 6) * 2 = 24 bytes
        // of the index buffer, and vertices 4 to 7 need (4 + 4) * 24 = 192 bytes of the vertex
        // buffer.
        if ((startIndex + indexCount) * 2 > mIndices->GetSize() ||
            static_cast<std::size_t>(minIndex + vertexCount) * mStride > mStream->GetSize())
            return GraphicsResult::InvalidCall;
        GraphicsDraw draw;
        draw.texture = mTexture;
        draw.textureSerial = mTexture ? static_cast<TestTexture*>(mTexture)->Serial() : 0;
        draw.vertexCount = vertexCount;
        draw.triangleCount = triangleCount;
        draw.startIndex = startIndex;
        const auto& vb = mStream->Data();
        // A copy, because the engine may overwrite or discard the buffer right after the draw.
        // With minIndex 4 and vertexCount 4 it takes bytes 96 up to 192.
        draw.vertexBytes.assign(vb.begin() + static_cast<std::ptrdiff_t>(minIndex) * mStride,
                                vb.begin() + static_cast<std::ptrdiff_t>(minIndex + vertexCount) * mStride);
        const auto& ib = mIndices->Data();
        draw.indices.resize(indexCount);
        // The indices keep the values they have in the buffer: they are not lowered by minIndex,
        // although the copied vertices begin there.
        std::memcpy(draw.indices.data(), ib.data() + startIndex * 2, indexCount * 2);
        std::copy(std::begin(mRenderStates), std::end(mRenderStates), draw.renderStates);
        std::copy(std::begin(mStageStates), std::end(mStageStates), draw.stageStates);
        draw.projection = mProjection;
        draw.view = mView;
        // A draw outside a scene or on a lost device is accepted and marked rather than refused,
        // which leaves the judgement to the test.
        draw.inScene = mInScene;
        draw.lost = S().lost;
        draw.toRenderTarget = mTarget != nullptr;
        S().draws.push_back(std::move(draw));
        return GraphicsResult::Ok;
    }
    GraphicsResult SetTexture(GraphicsTexture* texture) override
    {
        // The log names textures by serial, 0 for none, so that expected calls can be written down
        // without knowing addresses.
        if (S().recording)
            Call("SetTexture " + std::to_string(texture ? static_cast<TestTexture*>(texture)->Serial() : 0u));
        mTexture = texture;
        return GraphicsResult::Ok;
    }
    GraphicsResult SetRenderState(RenderState state, std::uint32_t value) override
    {
        if (S().recording)
            Call(std::string("SetRenderState ") + RenderStateName(state) + " " + std::to_string(value));
        // Stored with recording off as well, so that draws made after it is switched on again
        // carry the right states.
        mRenderStates[static_cast<int>(state)] = value;
        return GraphicsResult::Ok;
    }
    GraphicsResult SetTextureStageState(TextureStageState state, std::uint32_t value) override
    {
        if (S().recording)
            Call(std::string("SetTextureStageState ") + StageStateName(state) + " " + std::to_string(value));
        mStageStates[static_cast<int>(state)] = value;
        return GraphicsResult::Ok;
    }
    GraphicsResult SetTransform(TransformKind kind, const Matrix4& matrix) override
    {
        if (S().recording)
            Call(kind == TransformKind::Projection ? "SetTransform Projection" : "SetTransform View");
        (kind == TransformKind::Projection ? mProjection : mView) = matrix;
        return GraphicsResult::Ok;
    }
    GraphicsResult Clear(std::uint32_t argb) override
    {
        if (S().recording)
            Call("Clear " + Hex(argb));
        return GraphicsResult::Ok;
    }
    GraphicsResult BeginScene() override
    {
        if (S().recording)
            Call("BeginScene");
        // Scenes do not nest: a second BeginScene without EndScene fails and leaves the first one
        // open.
        if (mInScene)
            return GraphicsResult::InvalidCall;
        mInScene = true;
        return GraphicsResult::Ok;
    }
    GraphicsResult EndScene() override
    {
        if (S().recording)
            Call("EndScene");
        if (!mInScene)
            return GraphicsResult::InvalidCall;
        mInScene = false;
        return GraphicsResult::Ok;
    }
    GraphicsResult GetRenderTarget(GraphicsSurface** surface) override
    {
        Call("GetRenderTarget");
        if (surface == nullptr)
            return GraphicsResult::InvalidCall;
        *surface = nullptr;
        if (ShouldFail(GraphicsFailure::GetRenderTarget))
            return GraphicsResult::Failed;
        // A null target means the back buffer. The caller owns the reference added here and must
        // release it, or the next Reset is refused.
        TestSurface* current = mTarget ? mTarget : &mBackBuffer;
        current->AddRef();
        *surface = current;
        return GraphicsResult::Ok;
    }
    GraphicsResult GetDepthStencilSurface(GraphicsSurface** surface) override
    {
        Call("GetDepthStencilSurface");
        if (surface == nullptr)
            return GraphicsResult::InvalidCall;
        // Made without an automatic depth buffer: there is none.
        *surface = nullptr;
        return GraphicsResult::Failed;
    }
    GraphicsResult SetRenderTarget(GraphicsSurface* target, GraphicsSurface*) override
    {
        Call(std::string("SetRenderTarget ") + (target == &mBackBuffer ? "backbuffer" : "texture"));
        // A null target fails before the planned failure is asked for, so it does not use one up.
        if (target == nullptr || ShouldFail(GraphicsFailure::SetRenderTarget))
            return GraphicsResult::Failed;
        TestSurface* surface = static_cast<TestSurface*>(target);
        // No reference is taken on the new target. The back buffer is stored as null, and that is
        // how a draw knows whether it went to a texture.
        mTarget = surface == &mBackBuffer ? nullptr : surface;
        return GraphicsResult::Ok;
    }
    GraphicsResult CreateTexture(unsigned width, unsigned height, TextureUsage usage, PixelFormat format,
                                 MemoryPool pool, GraphicsTexture** texture) override
    {
        Call("CreateTexture " + std::to_string(width) + "x" + std::to_string(height) +
             (usage == TextureUsage::RenderTarget ? " target" : ""));
        if (texture == nullptr)
            return GraphicsResult::InvalidCall;
        *texture = nullptr;
        // Render targets and ordinary textures have separate planned failures, so a test can let
        // one kind fail while the other still works.
        const GraphicsFailure failure =
            usage == TextureUsage::RenderTarget ? GraphicsFailure::RenderTexture : GraphicsFailure::Texture;
        if (ShouldFail(failure))
            return GraphicsResult::OutOfMemory;
        // A render target is accepted only in the default pool, which means that it has to be
        // released before each Reset and made again afterwards.
        if (width == 0 || height == 0 || width > S().maxTextureSize || height > S().maxTextureSize ||
            format != PixelFormat::A8R8G8B8 ||
            (usage == TextureUsage::RenderTarget && pool != MemoryPool::Default))
            return GraphicsResult::InvalidCall;
        *texture = new TestTexture(width, height, usage, pool);
        return GraphicsResult::Ok;
    }
    GraphicsResult CreateTextureFromFileInMemory(const void* data, std::size_t size, MemoryPool pool,
                                                 GraphicsTexture** texture, ImageInfo* info) override
    {
        Call("CreateTextureFromFile " + std::to_string(size));
        if (texture == nullptr)
            return GraphicsResult::InvalidCall;
        *texture = nullptr;
        if (ShouldFail(GraphicsFailure::Texture))
            return GraphicsResult::OutOfMemory;
        std::vector<std::uint32_t> texels;
        unsigned w = 0, h = 0;
        // Decoding comes before the texture is made, so data that cannot be decoded uses no serial
        // and leaves no object behind.
        if (!DecodeImage(data, size, S().maxTextureSize, texels, w, h))
            return GraphicsResult::InvalidCall;
        TestTexture* made = new TestTexture(w, h, TextureUsage::Normal, pool);
        // Replaces the zeroed texels whole; the decoder has to give w * h of them, since
        // UnlockRect later writes rows by that width.
        made->Texels().swap(texels);
        if (info != nullptr)
        {
            info->width = w;
            info->height = h;
        }
        *texture = made;
        return GraphicsResult::Ok;
    }
    void Release() override
    {
        Call("ReleaseDevice");
        delete this;
    }

private:
    // Counts what must be gone before a Reset. Objects in other pools survive it and are left out.
    static unsigned LiveDefaultPool()
    {
        unsigned count = 0;
        for (TestBuffer* b : S().buffers)
            count += b->Pool() == MemoryPool::Default ? 1 : 0;
        for (TestTexture* t : S().textures)
            count += t->Pool() == MemoryPool::Default ? 1 : 0;
        return count;
    }
    void ResetStates()
    {
        // Nine is the number of states in both enums, so one loop fills both arrays.
        for (int i = 0; i < 9; ++i)
        {
            mRenderStates[i] = DefaultRenderState(static_cast<RenderState>(i));
            mStageStates[i] = DefaultStageState(static_cast<TextureStageState>(i));
        }
        mProjection = MatrixIdentity();
        mView = MatrixIdentity();
        // Bindings are dropped along with the states: after a Reset, draws fail until the format,
        // the stream and the indices are set again.
        mTexture = nullptr;
        mStream = nullptr;
        mIndices = nullptr;
        mTarget = nullptr;
        mFormat = 0;
        mInScene = false;
    }

    // The bound of nine is repeated in ResetStates and must cover the highest value of each enum,
    // as the setters index without a check.
    std::uint32_t mRenderStates[9] = {};
    std::uint32_t mStageStates[9] = {};
    Matrix4 mProjection;
    Matrix4 mView;
    GraphicsTexture* mTexture = nullptr;
    TestBuffer* mStream = nullptr;
    TestBuffer* mIndices = nullptr;
    unsigned mStride = 0;
    std::uint32_t mFormat = 0;
    bool mInScene = false;
    TestSurface mBackBuffer{false};
    TestSurface* mTarget = nullptr;
};

// The entry point the engine gets from CreateGraphicsSystem. It holds no data of its own; its
// answers come from the shared state, so a test can change the desktop or adapter before or after
// it is made.
class TestSystem : public GraphicsSystem
{
public:
    GraphicsResult GetAdapterDisplayMode(DisplayMode* mode) override
    {
        Call("GetAdapterDisplayMode");
        if (mode == nullptr || ShouldFail(GraphicsFailure::DisplayMode))
            return GraphicsResult::Failed;
        mode->width = S().desktopWidth;
        mode->height = S().desktopHeight;
        mode->refreshRate = 60;
        mode->format = PixelFormat::X8R8G8B8;
        return GraphicsResult::Ok;
    }
    GraphicsResult GetAdapterInfo(AdapterInfo* info) override
    {
        if (info == nullptr)
            return GraphicsResult::InvalidCall;
        if (ShouldFail(GraphicsFailure::AdapterInfo))
            return GraphicsResult::Failed;
        *info = S().adapter;
        // These two override whatever SetAdapterInfo was given, so the reported limit agrees with
        // the one CreateTexture enforces.
        info->maxTextureWidth = S().maxTextureSize;
        info->maxTextureHeight = S().maxTextureSize;
        return GraphicsResult::Ok;
    }
    GraphicsResult CreateDevice(void*, VertexProcessing processing, const PresentParameters& params,
                                GraphicsDevice** device) override
    {
        static const char* names[] = {"hardware", "mixed", "software"};
        Call(std::string("CreateDevice ") + names[static_cast<int>(processing)]);
        if (device == nullptr)
            return GraphicsResult::InvalidCall;
        *device = nullptr;
        // One device at a time: the old one must be released first, since its destructor clears
        // the flag. A second attempt is refused without using up a planned failure.
        if (S().deviceExists || ShouldFail(GraphicsFailure::CreateDevice))
            return GraphicsResult::Failed;
        *device = new TestDevice(params);
        return GraphicsResult::Ok;
    }
    void Release() override
    {
        Call("ReleaseSystem");
        delete this;
    }
};

} // namespace

// Brings back the start values as well: recording on, a 1024 by 768 desktop, no planned failures
// and serials from 1. Since the device flag is cleared too, a new device can be made even if an
// earlier test left one alive.
void ResetGraphics()
{
    State& s = S();
    // Objects of an earlier test are left alone (not freed) but no longer counted.
    s = State();
}

// Off stops the call log, the copies of draws and the filling of discarded buffers; live objects,
// presents and resets are still tracked.
void SetRecording(bool on)
{
    S().recording = on;
}

void SetDesktopMode(unsigned width, unsigned height)
{
    S().desktopWidth = width;
    S().desktopHeight = height;
}

void SetAdapterInfo(const AdapterInfo& info)
{
    S().adapter = info;
}

void SetMaxTextureSize(unsigned side)
{
    S().maxTextureSize = side;
}

void FailNext(GraphicsFailure what, unsigned count)
{
    // Replaces the count left over from an earlier call instead of adding to it; 0 cancels what
    // was planned.
    S().failures[what] = count;
}

void LoseDevice(unsigned framesBeforeResettable)
{
    // Takes effect at the next call that looks at it. The device object, its states and its
    // resources stay as they are; the engine has to release and rebuild them.
    S().lost = true;
    S().lostFramesLeft = framesBeforeResettable;
}

bool IsDeviceLost()
{
    return S().lost;
}

// Returns the live log, not a copy: later calls are added to it, and ClearGraphicsCalls empties it
// under the caller.
const std::vector<std::string>& GraphicsCalls()
{
    return S().calls;
}

std::size_t CountCalls(const std::string& prefix)
{
    // Compares only the start of each line. "SetTexture" also counts the SetTextureStageState
    // calls and "Draw 2" also counts "Draw 20"; a trailing space, as in "SetTexture ", keeps to
    // the one call.
    return static_cast<std::size_t>(std::count_if(S().calls.begin(), S().calls.end(),
                                                  [&](const std::string& c)
                                                  { return c.compare(0, prefix.size(), prefix) == 0; }));
}

void ClearGraphicsCalls()
{
    S().calls.clear();
}

const std::vector<GraphicsDraw>& Draws()
{
    return S().draws;
}

void ClearDraws()
{
    S().draws.clear();
}

const platform::PresentParameters& LastPresentParameters()
{
    return S().lastParams;
}

unsigned ResetCount()
{
    return S().resets;
}

unsigned PresentCount()
{
    return S().presents;
}

const std::vector<unsigned>& ResetWaits()
{
    return S().waits;
}

// Held surface references are not part of this number, though they block a Reset just as these
// objects do.
unsigned LiveDefaultPoolObjects()
{
    unsigned count = 0;
    for (TestBuffer* b : S().buffers)
        count += b->Pool() == platform::MemoryPool::Default ? 1 : 0;
    for (TestTexture* t : S().textures)
        count += t->Pool() == platform::MemoryPool::Default ? 1 : 0;
    return count;
}

unsigned LiveTextures()
{
    return static_cast<unsigned>(S().textures.size());
}

bool HasDevice()
{
    return S().deviceExists;
}

unsigned TextureSerial(const platform::GraphicsTexture* texture)
{
    if (texture == nullptr)
        return 0;
    // Only addresses are compared until a live texture matches, so a pointer to a released texture
    // can be passed and normally gives 0. If a new texture took over the address, its serial is
    // returned.
    for (TestTexture* t : S().textures)
        if (t == texture)
            return t->Serial();
    return 0;
}

std::vector<std::uint32_t> TextureTexels(const platform::GraphicsTexture* texture)
{
    // Gives a copy, empty for null or for a texture no longer alive, so the result stays valid
    // after the texture is released.
    for (TestTexture* t : S().textures)
        if (t == texture)
            return t->Texels();
    return {};
}

int TexturePitch(unsigned width)
{
    // Each row is 12 bytes longer than its texels: 1036 instead of 1024 for a width of 256. Code
    // that steps by width * 4 rather than by the pitch it was given ends up with skewed rows,
    // which a test can see.
    return static_cast<int>(width * 4 + 12);
}

} // namespace testplatform

namespace platform
{

// The caller owns the result and ends it with Release, which deletes it.
GraphicsSystem* CreateGraphicsSystem()
{
    testplatform::Call("CreateGraphicsSystem");
    if (testplatform::ShouldFail(testplatform::GraphicsFailure::CreateSystem))
        return nullptr;
    return new testplatform::TestSystem();
}

void WaitAfterReset(unsigned milliseconds)
{
    // Notes the wait without sleeping, so a test can check its length through ResetWaits and loses
    // no time on it.
    testplatform::S().waits.push_back(milliseconds);
}

void SimulateDeviceLoss(unsigned framesBeforeResettable)
{
    // Shares the path of the tests' own LoseDevice, so a loss asked for through the platform
    // interface goes through the same countdown and Reset rules.
    testplatform::LoseDevice(framesBeforeResettable);
}

// The recording device rasterises nothing.
bool ReadBackBuffer(std::vector<std::uint32_t>&, unsigned&, unsigned&)
{
    // The outputs are left untouched, so a caller has to look at the result before using them.
    return false;
}

void KeepBackBuffer(bool)
{
}

void CaptureNextPresent()
{
}

// Fails in every case, since CaptureNextPresent takes nothing; the outputs keep what the caller
// put in them.
bool GetPresentCapture(std::vector<std::uint32_t>&, unsigned&, unsigned&)
{
    return false;
}

} // namespace platform
