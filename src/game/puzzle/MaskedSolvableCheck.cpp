#include "game/puzzle/MaskedSolvableCheck.hpp"

#include <stdexcept>

namespace Marrowen {
namespace {

int SideSlot(LayoutPosition side) {
  switch (side) {
    case LayoutPosition::Left:
    case LayoutPosition::Right:
    case LayoutPosition::Top:
    case LayoutPosition::Bottom:
      return static_cast<int>(side);
    default:
      return 0;
  }
}

}  // namespace

MaskedSolvableCheck::MaskedSolvableCheck(int32_t gridSize) : n_(gridSize) {
  if (gridSize < 0 || gridSize > kMaxGridSize) throw std::invalid_argument("Unsupported gridSize.");
  for (int32_t row = 0; row < n_; ++row) {
    for (int32_t column = 0; column < n_; ++column) {
      const uint64_t bit = uint64_t{1} << (row * n_ + column);
      all_ |= bit;
      if (column == 0) firstColumn_ |= bit;
      if (column == n_ - 1) lastColumn_ |= bit;
      if (row == 0) firstRow_ |= bit;
      if (row == n_ - 1) lastRow_ |= bit;
      flatBit_[static_cast<std::size_t>(column * n_ + row)] = bit;
      rowMajorFlat_[static_cast<std::size_t>(row * n_ + column)] = static_cast<uint8_t>(column * n_ + row);
    }
  }
}

void MaskedSolvableCheck::Load(std::span<const LayoutPosition> flatTiles) {
  const auto cellCount = static_cast<std::size_t>(n_ * n_);
  if (flatTiles.size() != cellCount) throw std::invalid_argument("Pattern size does not match gridSize.");
  std::array<uint64_t, 5> cellsBySlot{};
  for (std::size_t k = 0; k < cellCount; ++k) {
    const int slot = SideSlot(flatTiles[k]);
    if (slot == 0) throw std::invalid_argument("Pattern cell is not a selectable side.");
    cellsBySlot[static_cast<std::size_t>(slot)] |= flatBit_[k];
  }
  sideCount_ = 0;
  for (std::size_t i = 0; i < cellCount; ++i) {
    const LayoutPosition side = flatTiles[rowMajorFlat_[i]];
    uint64_t& cells = cellsBySlot[static_cast<std::size_t>(SideSlot(side))];
    if (cells == 0) continue;  // already taken
    distinctSides_[sideCount_] = side;
    sides_[sideCount_] = MasksOf(side, cells);
    ++sideCount_;
    cells = 0;
  }
}

MaskedSolvableCheck::SideMasks MaskedSolvableCheck::MasksOf(LayoutPosition side, uint64_t cells) const {
  SideMasks masks;
  masks.cells = cells;
  uint64_t path = cells;
  switch (side) {
    case LayoutPosition::Left:  // towards higher columns; entry edge column 0
      masks.onFarEdge = (cells & lastColumn_) != 0;
      masks.inFront = (cells & ~lastColumn_) << 1;
      for (int32_t i = 1; i < n_; ++i) path |= (path & ~firstColumn_) >> 1;
      break;
    case LayoutPosition::Right:  // towards lower columns; entry edge column n-1
      masks.onFarEdge = (cells & firstColumn_) != 0;
      masks.inFront = (cells & ~firstColumn_) >> 1;
      for (int32_t i = 1; i < n_; ++i) path |= (path & ~lastColumn_) << 1;
      break;
    case LayoutPosition::Top:  // towards higher rows; entry edge row 0
      masks.onFarEdge = (cells & lastRow_) != 0;
      masks.inFront = (cells & ~lastRow_) << n_;
      for (int32_t i = 1; i < n_; ++i) path |= (path & ~firstRow_) >> n_;
      break;
    default:  // Bottom: towards lower rows; entry edge row n-1
      masks.onFarEdge = (cells & firstRow_) != 0;
      masks.inFront = (cells & ~firstRow_) >> n_;
      for (int32_t i = 1; i < n_; ++i) path |= (path & ~lastRow_) << n_;
      break;
  }
  masks.path = path;
  return masks;
}

bool MaskedSolvableCheck::Passes(std::span<const LayoutPosition> order) const {
  // The full check first cuts the pattern down to the order's sides: a side the pattern lacks, or a side of the
  // pattern left out, gives no view and so false. A side named twice fails its second push at the latest, since
  // its targets are placed by then. So only an order naming every distinct side once can pass.
  if (order.size() != sideCount_) return false;
  std::array<uint8_t, kMaxSides> permutation{};
  std::array<bool, kMaxSides> used{};
  for (std::size_t position = 0; position < order.size(); ++position) {
    std::size_t index = 0;
    while (index < sideCount_ && distinctSides_[index] != order[position]) ++index;
    if (index == sideCount_ || used[index]) return false;
    used[index] = true;
    permutation[position] = static_cast<uint8_t>(index);
  }
  return PassesPermutation({permutation.data(), order.size()});
}

}  // namespace Marrowen
