#include "game/data/GridListReader.hpp"

#include <limits>
#include <vector>

#include "game/data/CborReader.hpp"
#include "game/data/JsonTextReader.hpp"

namespace Marrowen::detail {

void CheckTileCount(std::size_t count) {
  const auto n = static_cast<std::size_t>(GridSideLength(count));
  if (n * n != count) throw StoredFormError("gridTiles must hold n x n cells, not " + std::to_string(count));
}

LayoutPosition TileFromNumber(std::int64_t value) {
  if (value < static_cast<std::int64_t>(LayoutPosition::None) ||
      value > static_cast<std::int64_t>(LayoutPosition::Middle)) {
    throw StoredFormError("Unexpected layoutPosition: " + std::to_string(value));
  }
  return static_cast<LayoutPosition>(value);
}

std::int32_t StepsFromNumber(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw StoredFormError("solvableSteps is out of range: " + std::to_string(value));
  }
  return static_cast<std::int32_t>(value);
}

namespace {

// Where the value that the parser reports next goes.
enum class Slot { Top, ListMember, TopType, TopVersion, TopOther, ListItem, Tiles, Steps, GridOther, Tile };

class GridListSax {
 public:
  GridListSax(std::string_view listMember, std::size_t inputSize, GridListDocument& out)
      : listMember_(listMember), inputSize_(inputSize), out_(out) {}

  bool null() { return Scalar(std::nullopt, /*isNull=*/true); }
  bool boolean(bool) { return Scalar(std::nullopt, false); }
  bool number_integer(std::int64_t value) { return Scalar(value, false); }
  bool number_unsigned(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return Scalar(std::nullopt, false);
    }
    return Scalar(static_cast<std::int64_t>(value), false);
  }
  bool number_float(double, const std::string&) { return Scalar(std::nullopt, false); }
  bool byte_string(std::string_view) { return Scalar(std::nullopt, false); }
  bool string(std::string& text) {
    if (skip_ == 0 && slot_ == Slot::TopType) {
      out_.type = text;
      return true;
    }
    return Scalar(std::nullopt, false);
  }

  bool key(std::string& name) {
    if (skip_ == 0) slot_ = SlotOfMember(name);
    return true;
  }

  bool start_object(std::size_t) {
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
        tiles_.reset();
        tilesSeen_ = stepsSeen_ = false;
        steps_ = 0;
        return true;
      default:
        return Fail(WrongValue());
    }
  }

  bool start_array(std::size_t size) {
    if (skip_ > 0) return ++skip_, true;
    switch (slot_) {
      case Slot::Top:
        if (!listMember_.empty()) return Fail("the stored form must be an object");
        [[fallthrough]];
      case Slot::ListMember:
        if (listSeen_) return Fail("the list is stored twice");
        listSeen_ = true;
        // A binary array announces its length; each record takes more than one byte, so the input's size
        // bounds what is worth reserving.
        // A JSON text does not: a stored pattern takes some fifty bytes.
        out_.grids.reserve(size != static_cast<std::size_t>(-1) ? std::min(size, inputSize_) : inputSize_ / 56);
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
        tiles_.emplace();
        // Patterns of one list share their size: the last one's count saves the regrowth.
        tiles_->reserve(size != static_cast<std::size_t>(-1) ? std::min<std::size_t>(size, 64) : lastTileCount_);
        Push(Frame::Tiles);
        return true;
      default:
        return Fail(WrongValue());
    }
  }

  bool end_object() {
    if (skip_ > 0) return --skip_, true;
    const Frame frame = Pop();
    if (frame == Frame::Grid) {
      if (!tilesSeen_) return Fail("a pattern lacks gridTiles");
      if (!stepsSeen_) return Fail("a pattern lacks solvableSteps");
      Grid& grid = out_.grids.emplace_back();
      grid.SetGridTiles(std::move(tiles_));
      grid.SetSolvableSteps(steps_);
    }
    return true;
  }

  bool end_array() {
    if (skip_ > 0) return --skip_, true;
    const Frame frame = Pop();
    if (frame == Frame::Tiles) {
      lastTileCount_ = tiles_->size();
      return Guard([&] { CheckTileCount(tiles_->size()); });
    }
    return true;
  }

  bool ListSeen() const { return listSeen_; }
  const std::string& Error() const { return error_; }

 private:
  enum class Frame { Top, List, Grid, Tiles };

  // The slot of a member's value in the innermost object.
  Slot SlotOfMember(std::string_view name) const {
    if (frames_.back() == Frame::Grid) {
      if (name == "gridTiles") return Slot::Tiles;
      if (name == "solvableSteps") return Slot::Steps;
      return Slot::GridOther;
    }
    if (name == listMember_) return Slot::ListMember;
    if (name == "type") return Slot::TopType;
    if (name == "version") return Slot::TopVersion;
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

  // A scalar: integer is set for integers that fit 64 bits.
  bool Scalar(std::optional<std::int64_t> integer, bool isNull) {
    if (skip_ > 0) return true;
    switch (slot_) {
      case Slot::TopVersion:
        if (integer) out_.version = *integer;
        return true;
      case Slot::TopOther:
      case Slot::TopType:
        return true;
      case Slot::GridOther:
        return true;
      case Slot::Tiles:
        if (!isNull) return Fail(WrongValue());
        if (tilesSeen_) return Fail("gridTiles is stored twice");
        tilesSeen_ = true;
        tiles_.reset();
        return true;
      case Slot::Steps:
        if (!integer) return Fail(WrongValue());
        if (stepsSeen_) return Fail("solvableSteps is stored twice");
        stepsSeen_ = true;
        return Guard([&] { steps_ = StepsFromNumber(*integer); });
      case Slot::Tile:
        if (!integer) return Fail(WrongValue());
        return Guard([&] { tiles_->push_back(TileFromNumber(*integer)); });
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

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  std::string_view listMember_;
  std::size_t inputSize_;
  GridListDocument& out_;
  std::vector<Frame> frames_;
  int skip_ = 0;  // depth inside a value that is ignored
  Slot slot_ = Slot::Top;
  bool listSeen_ = false;
  std::optional<Grid::Tiles> tiles_;
  bool tilesSeen_ = false;
  bool stepsSeen_ = false;
  std::int32_t steps_ = 0;
  std::size_t lastTileCount_ = 16;
  std::string error_;
};

}  // namespace

GridListDocument ReadGridList(std::string_view input, GridListInput kind, std::string_view listMember) {
  GridListDocument document;
  GridListSax sax(listMember, input.size(), document);
  std::string error;
  bool parsed = false;
  if (kind == GridListInput::Cbor) {
    CborReader<GridListSax> reader(input, sax);
    parsed = reader.Parse();
    error = reader.Error();
  } else {
    JsonTextReader<GridListSax> reader(input, sax);
    parsed = reader.Parse();
    error = reader.Error();
  }
  if (!parsed) {
    if (error.empty()) error = sax.Error();
    throw StoredFormError(error.empty() ? "the stored list cannot be read" : error);
  }
  if (!sax.ListSeen()) throw StoredFormError("the stored form lacks " + std::string(listMember));
  return document;
}

}  // namespace Marrowen::detail
