#pragma once
// Counts the program's allocations through operator new while a counter lives (this test program replaces
// the global operator new to do it).
#include <cstddef>

namespace engine::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t Count() const;

 private:
  std::size_t start_;
};

}  // namespace engine::testing
