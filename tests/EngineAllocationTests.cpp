#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#if defined(_WIN32)
 #include <malloc.h>
#endif

#include <gtest/gtest.h>

#include "tests/EngineTestSupport.h"
#include "tests/ThreadSanitizerBuild.h"

// ThreadSanitizer's runtime defines every operator new and delete itself, and
// a program that defines them again does not link; there the sanitizer's own
// allocation hooks do the counting.
#if defined(FERULON_THREAD_SANITIZER)
 #include <sanitizer/allocator_interface.h>
#endif

// Allocations and frees are counted on the thread that asks for it.
namespace
{
thread_local bool countingOnThisThread = false;
thread_local int allocations = 0;
thread_local int frees = 0;

struct CountAllocations
{
    CountAllocations() { allocations = frees = 0; countingOnThisThread = true; }
    ~CountAllocations() { countingOnThisThread = false; }
};
} // namespace

#if defined(FERULON_THREAD_SANITIZER)
namespace
{
void countAllocation (const volatile void*, std::size_t)
{
    if (countingOnThisThread)
        ++allocations;
}

void countFree (const volatile void*)
{
    if (countingOnThisThread)
        ++frees;
}

[[maybe_unused]] const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (countAllocation, countFree) != 0;
constexpr bool canRefuseAllocations = false;
bool refuseNextNothrow = false;
} // namespace
#else
// The test binary's own allocator, which can also refuse the next nothrow
// allocation.
namespace
{
constexpr bool canRefuseAllocations = true;
thread_local bool refuseNextNothrow = false;

// The alignment of an allocation that asked for none.
constexpr std::size_t unaligned = 0;

// Windows has no aligned_alloc, and what _aligned_malloc returns must go back
// through _aligned_free, so a release is told the alignment it was asked for;
// elsewhere free releases both kinds.
void* allocate (std::size_t size, std::size_t alignment)
{
    if (countingOnThisThread)
        ++allocations;
    if (size == 0)
        size = 1;
    if (alignment <= alignof (std::max_align_t))
        return std::malloc (size);
#if defined(_WIN32)
    return _aligned_malloc (size, alignment);
#else
    return std::aligned_alloc (alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void release (void* p, [[maybe_unused]] std::size_t alignment)
{
    if (p == nullptr)
        return;
    if (countingOnThisThread)
        ++frees;
#if defined(_WIN32)
    if (alignment > alignof (std::max_align_t))
    {
        _aligned_free (p);
        return;
    }
#endif
    std::free (p);
}

void* allocateOrThrow (std::size_t size, std::size_t alignment)
{
    if (void* p = allocate (size, alignment))
        return p;
    throw std::bad_alloc();
}

void* allocateOrNull (std::size_t size, std::size_t alignment)
{
    if (refuseNextNothrow)
    {
        refuseNextNothrow = false;
        return nullptr;
    }
    return allocate (size, alignment);
}
} // namespace

#if ! defined(__cpp_sized_deallocation)
// <new> declares the sized forms only where sized deallocation is on, which
// clang leaves off by default; they are replaced all the same, for compilers
// that call them.
void operator delete (void* p, std::size_t) noexcept;
void operator delete[] (void* p, std::size_t) noexcept;
void operator delete (void* p, std::size_t, std::align_val_t a) noexcept;
void operator delete[] (void* p, std::size_t, std::align_val_t a) noexcept;
#endif

void* operator new (std::size_t size) { return allocateOrThrow (size, unaligned); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size, unaligned); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateOrThrow (size, static_cast<std::size_t> (a)); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateOrThrow (size, static_cast<std::size_t> (a)); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull (size, unaligned); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull (size, unaligned); }
void operator delete (void* p) noexcept { release (p, unaligned); }
void operator delete[] (void* p) noexcept { release (p, unaligned); }
void operator delete (void* p, std::size_t) noexcept { release (p, unaligned); }
void operator delete[] (void* p, std::size_t) noexcept { release (p, unaligned); }
void operator delete (void* p, std::align_val_t a) noexcept { release (p, static_cast<std::size_t> (a)); }
void operator delete[] (void* p, std::align_val_t a) noexcept { release (p, static_cast<std::size_t> (a)); }
void operator delete (void* p, std::size_t, std::align_val_t a) noexcept { release (p, static_cast<std::size_t> (a)); }
void operator delete[] (void* p, std::size_t, std::align_val_t a) noexcept { release (p, static_cast<std::size_t> (a)); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p, unaligned); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p, unaligned); }
#endif

// The reset fade that follows every prepare re-prepares the engine on the
// audio thread; at an unchanged rate that must neither allocate nor free.
TEST (EngineAllocation, ProcessingAcrossAResetFadeAllocatesNothing)
{
    constexpr int blockSize = 256;
    PreparedEngine p (48000.0);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    auto runBlocks = [&] (int count) {
        for (int block = 0; block < count; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.25f * std::sin (0.05f * static_cast<float> (block * blockSize + i)));
            p.processor.processBlock (buffer, midi);
        }
    };

    runBlocks (20); // the first reset completes
    ASSERT_EQ (p.manager.resetFader.request.load(), 0);

    p.processor.prepareToPlay (48000.0, blockSize); // asks for another reset fade
    ASSERT_EQ (p.manager.resetFader.request.load(), 1);

    int poolPrepares = 0;
    {
        CountAllocations counting;
        for (int block = 0; block < 20; ++block)
        {
            const int before = p.manager.resetFader.state.load();
            runBlocks (1);
            if (before == ResetFader::fadingOut && p.manager.resetFader.state.load() == ResetFader::fadingIn)
                ++poolPrepares;
        }
        EXPECT_EQ (allocations, 0);
        EXPECT_EQ (frees, 0);
    }
    EXPECT_EQ (poolPrepares, 1);
    EXPECT_EQ (p.manager.resetFader.request.load(), 0);
    EXPECT_FALSE (p.engine.getPool().isClearing());
}

// A host automating RANDOMIZE applies it on the audio thread, which may be a
// thread that has never randomised before: the first roll there must not
// allocate either (thread-local storage would, under MinGW).
TEST (EngineAllocation, RandomisingOnTheAudioThreadAllocatesNothing)
{
    PreparedEngine p (48000.0);
    auto* randomize = p.processor.parameters.getParameter ("ramdomBtn");
    int randomisedAllocations = -1;
    int randomisedFrees = -1;

    std::thread audio ([&] {
        CountAllocations counting;
        for (const float value : { 1.0f, 0.0f, 1.0f })
            randomize->setValueNotifyingHost (value);
        randomisedAllocations = allocations;
        randomisedFrees = frees;
    });
    audio.join();

    EXPECT_EQ (randomisedAllocations, 0);
    EXPECT_EQ (randomisedFrees, 0);
    int moved = 0;
    for (const char* id : { "m24", "m12", "dry", "p12", "p24" })
        moved += p.processor.parameters.getParameter (id)->getValue() != 0.5f ? 1 : 0;
    EXPECT_GE (moved, 4); // a level may land on 0.5 by chance, not all five
}

TEST (EngineAllocation, ANewRateReplacesThePool)
{
    PreparedEngine p (48000.0);
    p.processor.setRateAndBufferSizeDetails (96000.0, 512);
    {
        CountAllocations counting;
        p.processor.prepareToPlay (96000.0, 512);
        EXPECT_EQ (allocations, 1);
        EXPECT_EQ (frees, 1);
    }
    EXPECT_EQ (p.engine.getPool().getSize(), 1202u);
}

// Without memory for the pool the engine stays silent instead of reading
// from a pool of the wrong size; the next prepare that gets memory recovers.
TEST (EngineAllocation, APoolThatCannotBeAllocatedLeavesTheEngineSilent)
{
    if (! canRefuseAllocations)
        GTEST_SKIP() << "only this test binary's own operator new can refuse an allocation, and "
                        "ThreadSanitizer's runtime keeps that operator to itself";

    PreparedEngine p (48000.0);
    p.pinLevels (0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    p.processor.setRateAndBufferSizeDetails (44100.0, 512);
    refuseNextNothrow = true;
    p.processor.prepareToPlay (44100.0, 512);
    refuseNextNothrow = false;

    EXPECT_TRUE (p.engine.getPool().isClearing());
    EXPECT_EQ (p.engine.getPool().getSize(), 0u);
    for (int n = 0; n < 100; ++n)
    {
        const Vec2 out = p.engine.processSample (Vec2 (0.5, -0.5), 2);
        ASSERT_EQ (out.lane0(), 0.0);
        ASSERT_EQ (out.lane1(), 0.0);
    }

    p.engine.prepare();
    EXPECT_FALSE (p.engine.getPool().isClearing());
    EXPECT_EQ (p.engine.getPool().getSize(), 554u);
}
