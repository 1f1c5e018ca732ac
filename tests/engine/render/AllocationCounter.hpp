#pragma once
// Counts the program's allocations while a counter lives (AllocationCounter.cpp says how).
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
