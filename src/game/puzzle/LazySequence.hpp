#pragma once
// A lazy sequence over a cursor: nothing is computed until begin() is called, and each ++ computes exactly one
// more element, so a consumer that stops early never pays for the rest.
//
// A cursor is a small state object with `bool Next()` (moves to the next element; the first call moves to the
// first one; false when there is none left) and `const E& Current() const`. The element is a buffer the cursor
// rewrites on every step: a consumer that keeps an element copies it before advancing.
#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

namespace Marrowen {

struct SequenceEnd {};

template <typename Cursor>
class LazySequence {
 public:
  using value_type = std::remove_cvref_t<decltype(std::declval<const Cursor&>().Current())>;

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = LazySequence::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using pointer = const value_type*;

    explicit Iterator(Cursor cursor) : cursor_(std::move(cursor)) { Advance(); }

    reference operator*() const { return cursor_->Current(); }
    pointer operator->() const { return &cursor_->Current(); }
    Iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(SequenceEnd) const { return !cursor_.has_value(); }

   private:
    void Advance() {
      if (!cursor_->Next()) cursor_.reset();
    }
    std::optional<Cursor> cursor_;
  };

  explicit LazySequence(Cursor cursor) : prototype_(std::move(cursor)) {}

  // Each call starts a fresh walk from the first element.
  Iterator begin() const { return Iterator(prototype_); }
  SequenceEnd end() const { return {}; }

 private:
  Cursor prototype_;
};

}  // namespace Marrowen
