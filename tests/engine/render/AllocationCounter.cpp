// What AllocationCounter counts. Under AddressSanitizer it counts through the sanitizer's allocation hook: a
// replaced operator new there would take the place of the sanitizer's own for every test of this program (and
// miss its checks of mismatched new and free). Elsewhere the global operator new is replaced; the array and
// non-throwing forms of the standard library call it.
#include <cstdlib>
#include <new>

#include "AllocationCounter.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define ORBUL_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBUL_COUNT_THROUGH_SANITIZER 1
#endif
#endif

namespace {
std::size_t allocationCount = 0;
int countingDepth = 0;
}  // namespace

#ifdef ORBUL_COUNT_THROUGH_SANITIZER
// The sanitizer runtime's (declared here: GCC installs no header of it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void CountAllocation(const volatile void*, std::size_t) {
  if (countingDepth > 0) ++allocationCount;
}
void IgnoreRelease(const volatile void*) {}
[[maybe_unused]] const int hooked = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreRelease);
}  // namespace
#else
void* operator new(std::size_t size) {
  if (countingDepth > 0) ++allocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace engine::testing {

AllocationCounter::AllocationCounter() : start_(allocationCount) { ++countingDepth; }
AllocationCounter::~AllocationCounter() { --countingDepth; }
std::size_t AllocationCounter::Count() const { return allocationCount - start_; }

}  // namespace engine::testing
