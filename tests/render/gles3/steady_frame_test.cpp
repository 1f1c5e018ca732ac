// A steady frame allocates nothing: the device reuses its buffers once they have grown. Counted through the
// program's own operator new, switched on only around the frames measured.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "BoardScene.hpp"

namespace {
// Both are atomic because any thread in the process may call operator new. They are
// constant-initialised, so allocations made during static start-up already find valid values.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Shared by every operator new below; returns null on failure. Only requests through operator new
// are counted, so code that calls malloc directly goes unseen. An alignment of 0 means the default
// one.
void* Allocate(std::size_t size, std::size_t alignment = 0) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which AllocateOrThrow would take for a failure.
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment, so round up: 100 bytes at
  // alignment 64 becomes 163 / 64 * 64 = 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every form, so that whatever the program (or a library it loads) allocates is freed the same way.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
// Blocks from malloc and aligned_alloc both go back through free, so all the delete forms can
// ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::render_test {
namespace {

using SteadyFrameTest = RenderDeviceTest;

TEST_F(SteadyFrameTest, DrawingTheSameBoardAgainAllocatesNothing) {
  BoardScene scene;
  // Built once, outside the counted stretch, so that the scene's own allocations stay out of the
  // result.
  const RenderFrame frame = scene.Frame(270, 480);
  for (int i = 0; i < 3; ++i) device_->Draw(frame);  // buffers grow, textures go up, the driver warms up

  // The counter sees allocations at all.
  allocations = 0;
  // The operators are called directly because a compiler may drop a matching new and delete
  // expression, which would leave the count at 0.
  counting = true;
  ::operator delete(::operator new(16));
  counting = false;
  // Must hold before going on: with a counter that sees nothing, the zero expected below would
  // prove nothing.
  ASSERT_EQ(1, allocations.load());

  allocations = 0;
  counting = true;
  for (int i = 0; i < 5; ++i) device_->Draw(frame);
  // Switched off before the checks, since the test library and the read-back may allocate.
  counting = false;
  EXPECT_EQ(0, allocations.load());
  // Rules out a zero count that came from drawing nothing.
  EXPECT_GT(device_->LastStats().drawCalls, 0);

  const std::optional<Bitmap> picture = device_->ReadWindowPixels(kWindowSize, kWindowSize);
  ASSERT_TRUE(picture.has_value());
}

}  // namespace
}  // namespace engine::render_test
