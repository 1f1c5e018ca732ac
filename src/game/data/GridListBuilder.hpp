#pragma once
// Builds a list of Grid records from the events of a streaming parser (JSON text or CBOR), checking each
// pattern as it closes and skipping the values of members it does not know. The parsers' own handler
// interfaces are thin adapters over it (GridListReader.cpp). Defined here in full so that the parsers' loops
// inline the calls: a 3x3 list reports some 400,000 events.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GridListReader.hpp"

namespace Marrowen::detail {

class GridListBuilder {
 public:
  // The size a container announces when the input does not tell it (JSON, indefinite CBOR).
  static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);
  // The bound of every stored form; it keeps hostile input from exhausting the stack of the recursive parsers.
  static constexpr int kMaxDepth = kMaxStoredDepth;

  GridListBuilder(std::string_view listMember, std::size_t inputSize, GridListDocument& out)
      : listMember_(listMember), inputSize_(inputSize), out_(out) {}

  // Scalars. Other stands for any value that is neither null nor an integer that fits 64 bits.
  bool Null() { return Scalar(Kind::Null, 0); }
  bool Other() { return Scalar(Kind::Other, 0); }
  bool Integer(std::int64_t value) { return Scalar(Kind::Integer, value); }
  bool Unsigned(std::uint64_t value) {
    // Most events of a list are cells: they take the shortest way.
    if (slot_ == Slot::Tile && skip_ == 0 && value <= static_cast<std::uint64_t>(LayoutPosition::Middle)) {
      cells_.push_back(static_cast<LayoutPosition>(value));
      return true;
    }
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return Other();
    return Scalar(Kind::Integer, static_cast<std::int64_t>(value));
  }
  bool Text(std::string_view text) {
    if (skip_ == 0 && slot_ == Slot::TopType) {
      out_.type = std::string(text);
      return true;
    }
    return Other();
  }

  bool Key(std::string_view name) {
    if (skip_ == 0) slot_ = SlotOfMember(name);
    return true;
  }

  bool StartObject() {
    if (!Enter()) return false;
    if (skip_ > 0) return ++skip_, true;
    switch (slot_) {
      case Slot::Top:
        if (listMember_.empty()) return Fail("the stored list must be an array");
        Push(Frame::Top);
        return true;
      case Slot::TopOther:
      case Slot::TopType:
      case Slot::TopVersion:
      case Slot::GridOther:
        skip_ = 1;
        return true;
      case Slot::ListItem:
        Push(Frame::Grid);
        tilesAbsent_ = tilesSeen_ = stepsSeen_ = false;
        steps_ = 0;
        return true;
      default:
        return Fail(WrongValue());
    }
  }

  bool StartArray(std::size_t size) {
    if (!Enter()) return false;
    if (skip_ > 0) return ++skip_, true;
    switch (slot_) {
      case Slot::Top:
        if (!listMember_.empty()) return Fail("the stored form must be an object");
        [[fallthrough]];
      case Slot::ListMember:
        if (listSeen_) return Fail("the list is stored twice");
        listSeen_ = true;
        // A binary array announces its length; each record takes more than one byte, so the input's size
        // bounds what is worth reserving. A JSON text does not: a stored pattern takes some fifty bytes.
        out_.grids.reserve(size != kUnknownSize ? std::min(size, inputSize_) : inputSize_ / 50);
        Push(Frame::List);
        return true;
      case Slot::TopOther:
      case Slot::TopType:
      case Slot::TopVersion:
      case Slot::GridOther:
        skip_ = 1;
        return true;
      case Slot::Tiles:
        if (tilesSeen_) return Fail("gridTiles is stored twice");
        tilesSeen_ = true;
        cells_.clear();  // keeps its capacity from one pattern to the next
        Push(Frame::Tiles);
        return true;
      default:
        return Fail(WrongValue());
    }
  }

  bool EndObject() {
    --depth_;
    if (skip_ > 0) return --skip_, true;
    if (Pop() == Frame::Grid) {
      if (!tilesSeen_) return Fail("a pattern lacks gridTiles");
      if (!stepsSeen_) return Fail("a pattern lacks solvableSteps");
      Grid& grid = out_.grids.emplace_back();
      if (tilesAbsent_) {
        grid.SetGridTiles(std::nullopt);
      } else {
        grid.SetGridTiles(Grid::Tiles(cells_.begin(), cells_.end()));
      }
      grid.SetSolvableSteps(steps_);
    }
    return true;
  }

  bool EndArray() {
    --depth_;
    if (skip_ > 0) return --skip_, true;
    if (Pop() == Frame::Tiles) return Guard([&] { CheckTileCount(cells_.size()); });
    return true;
  }

  // Keeps the first reason only: a parser that is stopped reports a failure of its own after it.
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool ListSeen() const { return listSeen_; }
  const std::string& Error() const { return error_; }

 private:
  // Where the value that the parser reports next goes.
  enum class Slot { Top, ListMember, TopType, TopVersion, TopOther, ListItem, Tiles, Steps, GridOther, Tile };
  enum class Frame { Top, List, Grid, Tiles };
  // What a scalar event carries: an integer that fits 64 bits, null, or anything else.
  enum class Kind { Integer, Null, Other };

  // Member names are compared by length first: most names in a list are the two of a pattern.
  static bool IsName(std::string_view name, std::string_view expected) {
    return name.size() == expected.size() && std::memcmp(name.data(), expected.data(), name.size()) == 0;
  }

  // Every container, also one inside an ignored value, counts towards the depth bound.
  bool Enter() {
    if (depth_ >= kMaxDepth) return Fail("nested too deeply");
    ++depth_;
    return true;
  }

  // The slot of a member's value in the innermost object.
  Slot SlotOfMember(std::string_view name) const {
    if (frames_.back() == Frame::Grid) {
      if (IsName(name, "gridTiles")) return Slot::Tiles;
      if (IsName(name, "solvableSteps")) return Slot::Steps;
      return Slot::GridOther;
    }
    if (IsName(name, listMember_)) return Slot::ListMember;
    if (IsName(name, "type")) return Slot::TopType;
    if (IsName(name, "version")) return Slot::TopVersion;
    return Slot::TopOther;
  }

  void Push(Frame frame) {
    frames_.push_back(frame);
    if (frame == Frame::List) slot_ = Slot::ListItem;
    if (frame == Frame::Tiles) slot_ = Slot::Tile;
  }

  // Inside an object the next member's name sets the slot; inside the list the next value is a pattern.
  Frame Pop() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (!frames_.empty() && frames_.back() == Frame::List) slot_ = Slot::ListItem;
    return frame;
  }

  std::string WrongValue() const {
    switch (slot_) {
      case Slot::Top:
        return listMember_.empty() ? "the stored list must be an array" : "the stored form must be an object";
      case Slot::ListMember:
        return std::string(listMember_) + " must be an array of patterns";
      case Slot::ListItem:
        return "a pattern must be an object";
      case Slot::Tiles:
        return "gridTiles must be an array of sides";
      case Slot::Steps:
        return "solvableSteps must be an integer";
      case Slot::Tile:
        return "a cell must be a LayoutPosition number";
      default:
        return "unexpected value";
    }
  }

  // The kind and the value travel apart: an optional passed by value through the stack costs a stalled load
  // on each of the list's 150,000 cells.
  bool Scalar(Kind kind, std::int64_t integer) {
    if (skip_ > 0) return true;
    switch (slot_) {
      case Slot::Tile:
        if (kind != Kind::Integer) return Fail(WrongValue());
        if (integer < 0 || integer > static_cast<std::int64_t>(LayoutPosition::Middle)) {
          return Guard([&] { TileFromNumber(integer); });  // for its message
        }
        cells_.push_back(static_cast<LayoutPosition>(integer));
        return true;
      case Slot::Steps:
        if (kind != Kind::Integer) return Fail(WrongValue());
        if (stepsSeen_) return Fail("solvableSteps is stored twice");
        stepsSeen_ = true;
        return Guard([&] { steps_ = StepsFromNumber(integer); });
      case Slot::TopVersion:
        if (kind == Kind::Integer) out_.version = integer;
        return true;
      case Slot::TopOther:
      case Slot::TopType:
      case Slot::GridOther:
        return true;
      case Slot::Tiles:
        if (kind != Kind::Null) return Fail(WrongValue());
        if (tilesSeen_) return Fail("gridTiles is stored twice");
        tilesSeen_ = tilesAbsent_ = true;
        return true;
      default:
        return Fail(WrongValue());
    }
  }

  template <typename Check>
  bool Guard(Check check) {
    try {
      check();
      return true;
    } catch (const StoredFormError& error) {
      return Fail(error.what());
    }
  }

  std::string_view listMember_;
  std::size_t inputSize_;
  GridListDocument& out_;
  std::vector<Frame> frames_;
  int depth_ = 0;  // open containers, ignored ones included
  int skip_ = 0;   // depth inside a value that is ignored
  Slot slot_ = Slot::Top;
  bool listSeen_ = false;
  // The pattern being read.
  Grid::Tiles cells_;
  bool tilesSeen_ = false;
  bool tilesAbsent_ = false;
  bool stepsSeen_ = false;
  std::int32_t steps_ = 0;
  std::string error_;
};

}  // namespace Marrowen::detail
