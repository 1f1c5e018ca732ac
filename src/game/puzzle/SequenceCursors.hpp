#pragma once
// The state machines behind the lazy sequences of MathExtension. Each keeps its buffers between steps, so a walk
// allocates only while its buffers first grow; Reset() lets a hot loop reuse one cursor for many walks.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Marrowen {

// One odometer step over counters[0..loopIndex]: the position at loopIndex advances and, when it reaches its
// bound, returns to 0 and carries into the position before it. False (with every counter back at 0 and loopIndex
// as it was on entry) once the first position has wrapped too.
inline bool IncrementLoopState(std::span<int32_t> counters, std::span<const int32_t> bounds, int32_t& loopIndex) {
  if (loopIndex < 0) return false;
  const auto index = static_cast<std::size_t>(loopIndex);
  if (index >= counters.size() || index >= bounds.size()) {
    throw std::out_of_range("Index was outside the bounds of the array.");
  }
  counters[index] += 1;
  if (counters[index] < bounds[index]) return true;
  counters[index] = 0;
  loopIndex -= 1;
  const bool result = IncrementLoopState(counters, bounds, loopIndex);
  loopIndex += 1;
  return result;
}

// Ordered selections of `length` elements without repetition, in lexicographic order of list positions. An
// element is left out when it equals (by value) one already chosen, so equal values are used at most once.
// A length below 1 gives nothing.
template <typename T>
class PermutationCursor {
 public:
  PermutationCursor() = default;
  PermutationCursor(std::vector<T> list, int32_t length) : list_(std::move(list)), length_(length) {}

  void Reset(std::span<const T> list, int32_t length) {
    list_.assign(list.begin(), list.end());
    length_ = length;
    started_ = false;
    finished_ = false;
  }

  bool Next() {
    if (finished_) return false;
    int32_t position = 0;
    if (!started_) {
      started_ = true;
      if (length_ < 1) return Finish();
      indices_.assign(static_cast<std::size_t>(length_), -1);
      current_.clear();
    } else {
      position = length_ - 1;
    }
    const auto count = static_cast<int32_t>(list_.size());
    while (position >= 0) {
      current_.erase(current_.begin() + position, current_.end());
      int32_t& index = indices_[static_cast<std::size_t>(position)];
      do {
        ++index;
      } while (index < count && IsUsed(list_[static_cast<std::size_t>(index)]));
      if (index < count) {
        current_.push_back(list_[static_cast<std::size_t>(index)]);
        if (position == length_ - 1) return true;
        ++position;
        indices_[static_cast<std::size_t>(position)] = -1;
      } else {
        --position;
      }
    }
    return Finish();
  }

  const std::vector<T>& Current() const { return current_; }

 private:
  bool IsUsed(const T& candidate) const {
    for (const T& chosen : current_) {
      if (candidate == chosen) return true;
    }
    return false;
  }
  bool Finish() {
    finished_ = true;
    current_.clear();
    return false;
  }

  std::vector<T> list_;
  int32_t length_ = 0;
  std::vector<int32_t> indices_;
  std::vector<T> current_;
  bool started_ = false;
  bool finished_ = false;
};

// Unordered selections of `length` elements by position, each in the order of the elements. Length 0 gives one
// empty selection; a negative length or one above the element count gives nothing.
template <typename T>
class CombinationCursor {
 public:
  CombinationCursor(std::vector<T> elements, int32_t length) : elements_(std::move(elements)), length_(length) {}

  bool Next() {
    if (finished_) return false;
    const auto count = static_cast<int32_t>(elements_.size());
    if (!started_) {
      started_ = true;
      if (length_ < 0 || length_ > count) return Finish();
      indices_.clear();
      for (int32_t i = 0; i < length_; ++i) indices_.push_back(i);
      Rebuild(0);
      return true;
    }
    int32_t position = length_ - 1;
    while (position >= 0 && indices_[static_cast<std::size_t>(position)] == count - length_ + position) --position;
    if (position < 0) return Finish();
    indices_[static_cast<std::size_t>(position)] += 1;
    for (int32_t later = position + 1; later < length_; ++later) {
      indices_[static_cast<std::size_t>(later)] = indices_[static_cast<std::size_t>(later - 1)] + 1;
    }
    Rebuild(position);
    return true;
  }

  const std::vector<T>& Current() const { return current_; }

 private:
  void Rebuild(int32_t from) {
    current_.erase(current_.begin() + from, current_.end());
    for (int32_t position = from; position < length_; ++position) {
      current_.push_back(elements_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(position)])]);
    }
  }
  bool Finish() {
    finished_ = true;
    current_.clear();
    return false;
  }

  std::vector<T> elements_;
  int32_t length_;
  std::vector<int32_t> indices_;
  std::vector<T> current_;
  bool started_ = false;
  bool finished_ = false;
};

// Every permutation of length 1, then of length 2, ... up to the element count.
template <typename T>
class AllPermutationsCursor {
 public:
  explicit AllPermutationsCursor(std::vector<T> layouts) : layouts_(std::move(layouts)) {}

  bool Next() {
    if (length_ == 0) {
      length_ = 1;
      inner_.Reset(layouts_, length_);
    }
    while (!inner_.Next()) {
      if (length_ >= static_cast<int32_t>(layouts_.size())) return false;
      ++length_;
      inner_.Reset(layouts_, length_);
    }
    return true;
  }

  const std::vector<T>& Current() const { return inner_.Current(); }

 private:
  std::vector<T> layouts_;
  int32_t length_ = 0;
  PermutationCursor<T> inner_;
};

// The dynamic nested loop: one element from each list, position by position, the last position turning fastest.
// No lists give one empty combination; a list without choices gives none.
template <typename List>
class DynamicLoopCursor {
 public:
  using Element = std::remove_cvref_t<decltype(std::declval<const List&>()[0])>;

  explicit DynamicLoopCursor(std::vector<List> data) : data_(std::move(data)) {}

  bool Next() {
    if (finished_) return false;
    if (!started_) {
      started_ = true;
      count_ = static_cast<int32_t>(data_.size());
      loopIndex_ = count_ - 1;
      counters_.assign(data_.size(), 0);
      bounds_.clear();
      for (const List& choices : data_) {
        if (choices.size() == 0) return Finish();
        bounds_.push_back(static_cast<int32_t>(choices.size()));
      }
    } else if (!IncrementLoopState(counters_, bounds_, loopIndex_)) {
      return Finish();
    }
    current_.clear();
    for (std::size_t position = 0; position < data_.size(); ++position) {
      current_.push_back(data_[position][static_cast<std::size_t>(counters_[position])]);
    }
    return true;
  }

  const std::vector<Element>& Current() const { return current_; }

 private:
  bool Finish() {
    finished_ = true;
    current_.clear();
    return false;
  }

  std::vector<List> data_;
  std::vector<int32_t> counters_;
  std::vector<int32_t> bounds_;
  int32_t count_ = 0;
  int32_t loopIndex_ = -1;
  std::vector<Element> current_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace Marrowen
