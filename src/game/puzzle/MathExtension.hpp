#pragma once
// Stateless combinatorics and 2-D array helpers of the puzzle model. The sequence routines are lazy: nothing is
// computed until the caller asks for an element, and a caller may stop at any point.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "game/puzzle/Array2D.hpp"
#include "game/puzzle/LazySequence.hpp"
#include "game/puzzle/SequenceCursors.hpp"

namespace Marrowen {

// Whether a cell of an array of object references holds an object: a pointer or handle that tests true, or any
// other value that differs from its type's default.
template <typename T>
bool HoldsObject(const T& cell) {
  if constexpr (std::is_constructible_v<bool, const T&>) {
    return static_cast<bool>(cell);
  } else {
    return !(cell == T{});
  }
}

struct MathExtension {
  // Ordered selections without repetition, lexicographic in list positions: A,B,C with length 2 gives
  // AB AC BA BC CA CB. Needs length >= 1 (a smaller length gives nothing).
  template <typename T>
  static LazySequence<PermutationCursor<T>> Permutations(std::vector<T> list, int32_t length) {
    return LazySequence<PermutationCursor<T>>(PermutationCursor<T>(std::move(list), length));
  }

  // Unordered selections: A,B,C,D with length 2 gives AB AC AD BC BD CD.
  template <typename T>
  static LazySequence<CombinationCursor<T>> Combinations(std::vector<T> elements, int32_t length) {
    return LazySequence<CombinationCursor<T>>(CombinationCursor<T>(std::move(elements), length));
  }

  // Permutations of length 1, 2, ... up to the element count: A,B gives A B AB BA.
  template <typename T>
  static LazySequence<AllPermutationsCursor<T>> AllPossiblePermutations(std::vector<T> layouts) {
    return LazySequence<AllPermutationsCursor<T>>(AllPermutationsCursor<T>(std::move(layouts)));
  }

  // One element from each list, the last position turning fastest: (A,B),(x,y,z) gives Ax Ay Az Bx By Bz.
  // `List` is any indexable list with size(), e.g. std::vector<T> or std::span<const T>.
  template <typename List>
  static LazySequence<DynamicLoopCursor<List>> IterateDynamicLoop(std::vector<List> data) {
    return LazySequence<DynamicLoopCursor<List>>(DynamicLoopCursor<List>(std::move(data)));
  }

  static bool IncrementLoopState(std::span<int32_t> counters, std::span<const int32_t> bounds, int32_t& loopIndex) {
    return Marrowen::IncrementLoopState(counters, bounds, loopIndex);
  }

  // A new array of the source's size holding specificValue where the source does and the default elsewhere.
  template <typename T>
  static Array2D<T> CutSpecificValue(const Array2D<T>& source2DArray, const T& specificValue) {
    Array2D<T> result(source2DArray.Rows(), source2DArray.Columns());
    for (int32_t row = 0; row < source2DArray.Rows(); ++row) {
      for (int32_t column = 0; column < source2DArray.Columns(); ++column) {
        if (source2DArray(row, column) == specificValue) result(row, column) = specificValue;
      }
    }
    return result;
  }

  // Copies into every default cell of the source the target's cell when that one is not default. Cells already
  // filled are never overwritten. A target smaller than the source throws std::out_of_range.
  template <typename T>
  static Array2D<T>& FillEmptyPlace(Array2D<T>& source2DArray, const Array2D<T>& target2DArray) {
    const T empty{};
    for (int32_t row = 0; row < source2DArray.Rows(); ++row) {
      for (int32_t column = 0; column < source2DArray.Columns(); ++column) {
        T& cell = source2DArray(row, column);
        if (cell == empty) {
          const T& offered = target2DArray.At(row, column);
          if (!(offered == empty)) cell = offered;
        }
      }
    }
    return source2DArray;
  }

  // Empty lines at one edge of a square array of object references. The row count bounds both loops.
  // No array throws std::invalid_argument; an array with fewer columns than rows throws std::out_of_range.
  template <typename T>
  static int32_t GetFreeColumnFromLeft(const Array2D<T>* multiDimensionalArray) {
    const int32_t n = RowCount(multiDimensionalArray);
    for (int32_t column = 0; column < n; ++column) {
      if (ColumnHoldsObject(*multiDimensionalArray, n, column)) return column;
    }
    return n;
  }
  template <typename T>
  static int32_t GetFreeColumnFromRight(const Array2D<T>* multiDimensionalArray) {
    const int32_t n = RowCount(multiDimensionalArray);
    for (int32_t free = 0; free < n; ++free) {
      if (ColumnHoldsObject(*multiDimensionalArray, n, n - 1 - free)) return free;
    }
    return n;
  }
  template <typename T>
  static int32_t GetFreeRowFromTop(const Array2D<T>* multiDimensionalArray) {
    const int32_t n = RowCount(multiDimensionalArray);
    for (int32_t row = 0; row < n; ++row) {
      if (RowHoldsObject(*multiDimensionalArray, n, row)) return row;
    }
    return n;
  }
  template <typename T>
  static int32_t GetFreeRowFromBottom(const Array2D<T>* multiDimensionalArray) {
    const int32_t n = RowCount(multiDimensionalArray);
    for (int32_t free = 0; free < n; ++free) {
      if (RowHoldsObject(*multiDimensionalArray, n, n - 1 - free)) return free;
    }
    return n;
  }
  template <typename T>
  static int32_t GetFreeColumnFromLeft(const Array2D<T>& array) {
    return GetFreeColumnFromLeft(&array);
  }
  template <typename T>
  static int32_t GetFreeColumnFromRight(const Array2D<T>& array) {
    return GetFreeColumnFromRight(&array);
  }
  template <typename T>
  static int32_t GetFreeRowFromTop(const Array2D<T>& array) {
    return GetFreeRowFromTop(&array);
  }
  template <typename T>
  static int32_t GetFreeRowFromBottom(const Array2D<T>& array) {
    return GetFreeRowFromBottom(&array);
  }

 private:
  template <typename T>
  static int32_t RowCount(const Array2D<T>* array) {
    if (array == nullptr) throw std::invalid_argument("multiDimensionalArray");
    return array->Rows();
  }
  template <typename T>
  static bool ColumnHoldsObject(const Array2D<T>& array, int32_t n, int32_t column) {
    for (int32_t row = 0; row < n; ++row) {
      if (HoldsObject(array.At(row, column))) return true;
    }
    return false;
  }
  template <typename T>
  static bool RowHoldsObject(const Array2D<T>& array, int32_t n, int32_t row) {
    for (int32_t column = 0; column < n; ++column) {
      if (HoldsObject(array.At(row, column))) return true;
    }
    return false;
  }
};

}  // namespace Marrowen
