// The replaced global operator new behind AllocationCounter.
#include <cstdlib>
#include <new>

#include "AllocationCounter.hpp"

namespace {
std::size_t allocations = 0;
int counting = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting > 0) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine::testing {

AllocationCounter::AllocationCounter() : start_(allocations) { ++counting; }
AllocationCounter::~AllocationCounter() { --counting; }
std::size_t AllocationCounter::Count() const { return allocations - start_; }

}  // namespace engine::testing
