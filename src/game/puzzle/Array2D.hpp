#pragma once
// A rectangular 2-D array indexed [row, column], stored row by row in one flat buffer.
// operator() is unchecked (hot loops); At() throws std::out_of_range like an array read past its end.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Marrowen {

inline constexpr const char* kIndexOutOfRangeMessage = "Index was outside the bounds of the array.";

template <typename T>
class Array2D {
 public:
  Array2D() = default;
  // Every cell holds T's default value (None for LayoutPosition, nullptr for pointers).
  Array2D(int32_t rows, int32_t columns, const T& fill = T{}) : rows_(rows), columns_(columns) {
    if (rows < 0 || columns < 0) throw std::invalid_argument("Array dimensions must not be negative.");
    cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), fill);
  }

  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  // Length of dimension 0 (rows) or 1 (columns).
  int32_t GetLength(int dimension) const {
    if (dimension == 0) return rows_;
    if (dimension == 1) return columns_;
    throw std::out_of_range(kIndexOutOfRangeMessage);
  }
  bool Empty() const { return cells_.empty(); }

  T& operator()(int32_t row, int32_t column) { return cells_[Offset(row, column)]; }
  const T& operator()(int32_t row, int32_t column) const { return cells_[Offset(row, column)]; }

  T& At(int32_t row, int32_t column) {
    Check(row, column);
    return cells_[Offset(row, column)];
  }
  const T& At(int32_t row, int32_t column) const {
    Check(row, column);
    return cells_[Offset(row, column)];
  }
  bool Contains(int32_t row, int32_t column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }

  // The cells row by row.
  const std::vector<T>& Cells() const { return cells_; }

  bool operator==(const Array2D& other) const = default;

 private:
  std::size_t Offset(int32_t row, int32_t column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  void Check(int32_t row, int32_t column) const {
    if (!Contains(row, column)) throw std::out_of_range(kIndexOutOfRangeMessage);
  }

  int32_t rows_ = 0;
  int32_t columns_ = 0;
  std::vector<T> cells_;
};

}  // namespace Marrowen
