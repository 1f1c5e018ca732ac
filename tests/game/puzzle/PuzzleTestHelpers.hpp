#pragma once
// Short spellings for patterns in tests: one letter per cell, L R T B for the sides, N for None, M for Middle.
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/Array2D.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace puzzle_test {

using Marrowen::Array2D;
using Marrowen::LayoutPosition;

inline LayoutPosition Side(char letter) {
  switch (letter) {
    case 'N':
      return LayoutPosition::None;
    case 'L':
      return LayoutPosition::Left;
    case 'R':
      return LayoutPosition::Right;
    case 'T':
      return LayoutPosition::Top;
    case 'B':
      return LayoutPosition::Bottom;
    case 'M':
      return LayoutPosition::Middle;
    default:
      throw std::invalid_argument(std::string("unknown side letter ") + letter);
  }
}

inline char Letter(LayoutPosition side) {
  static constexpr std::string_view kLetters = "NLRTBM";
  const auto value = static_cast<std::size_t>(side);
  return value < kLetters.size() ? kLetters[value] : '?';
}

// "LTRB" -> Left, Top, Right, Bottom.
inline std::vector<LayoutPosition> Sides(std::string_view letters) {
  std::vector<LayoutPosition> sides;
  for (char letter : letters) sides.push_back(Side(letter));
  return sides;
}

inline std::string Letters(const std::vector<LayoutPosition>& sides) {
  std::string letters;
  for (LayoutPosition side : sides) letters += Letter(side);
  return letters;
}

// Rows separated by '/': "LL/LT" is row 0 = Left, Left and row 1 = Left, Top.
inline Array2D<LayoutPosition> Cells(std::string_view rows) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = rows.find('/', start);
    lines.push_back(rows.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  const auto rowCount = static_cast<int32_t>(lines.size());
  const auto columnCount = static_cast<int32_t>(lines.front().size());
  Array2D<LayoutPosition> cells(rowCount, columnCount);
  for (int32_t row = 0; row < rowCount; ++row) {
    for (int32_t column = 0; column < columnCount; ++column) {
      cells(row, column) = Side(lines[static_cast<std::size_t>(row)].at(static_cast<std::size_t>(column)));
    }
  }
  return cells;
}

inline std::string RowsText(const Array2D<LayoutPosition>& cells) {
  std::string text;
  for (int32_t row = 0; row < cells.Rows(); ++row) {
    if (row > 0) text += '/';
    for (int32_t column = 0; column < cells.Columns(); ++column) text += Letter(cells(row, column));
  }
  return text;
}

// Copies up to `limit` elements of a lazy sequence, then stops reading it.
template <typename Sequence>
auto Collect(const Sequence& sequence, std::size_t limit = std::numeric_limits<std::size_t>::max()) {
  std::vector<typename Sequence::value_type> elements;
  if (limit == 0) return elements;
  for (const auto& element : sequence) {
    elements.push_back(element);
    if (elements.size() >= limit) break;
  }
  return elements;
}

// Joins character sequences into "AB AC ..." for readable expectations.
template <typename Sequence>
std::string Words(const Sequence& sequence) {
  std::string text;
  for (const auto& element : sequence) {
    if (!text.empty()) text += ' ';
    text += std::string(element.begin(), element.end());
  }
  return text;
}

// Joins side sequences into "LRT LTR ..." for readable expectations.
template <typename Sequence>
std::string SideWords(const Sequence& sequence) {
  std::string text;
  for (const auto& element : sequence) {
    if (!text.empty()) text += ' ';
    text += Letters(element);
  }
  return text;
}

}  // namespace puzzle_test
