#pragma once
// A storable value seen through one interface, so that each helper's code is written once, not per type.
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/BinaryForm.hpp"
#include "game/data/BoundedDocument.hpp"
#include "game/data/PackedJsonList.hpp"
#include "game/data/StoredForm.hpp"

namespace Marrowen::detail {

// A value about to be saved.
class ValueToStore {
 public:
  virtual std::string Text() const = 0;
  virtual std::string TypeName() const = 0;
  virtual bool HasXml() const = 0;
  virtual nlohmann::json ToJson() const = 0;
  virtual void ToXml(pugi::xml_node parent) const = 0;

 protected:
  ~ValueToStore() = default;
};

// The output of a load: it is either set from a stored form or reset to absent.
class ValueToLoad {
 public:
  virtual std::string Text() const = 0;  // empty while absent
  virtual void FromJsonText(std::string_view text, std::string_view member) = 0;
  virtual void FromBinary(std::string_view bytes) = 0;
  virtual bool HasXml() const = 0;
  virtual void FromXml(pugi::xml_node root) = 0;
  // Sets the value from a packed pattern list (PackedJsonList.hpp); false, leaving it as it was, for a value
  // that is not a list of patterns.
  virtual bool FromPackedList(std::string_view packed) = 0;
  virtual void Reset() = 0;

 protected:
  ~ValueToLoad() = default;
};

template <typename T>
class StoredValueOf final : public ValueToStore {
 public:
  explicit StoredValueOf(const T& value) : value_(value) {}
  std::string Text() const override { return StoredForm<T>::Text(value_); }
  std::string TypeName() const override { return StoredForm<T>::TypeName(); }
  bool HasXml() const override { return StoredForm<T>::hasXml; }
  nlohmann::json ToJson() const override { return StoredForm<T>::ToJson(value_); }
  void ToXml(pugi::xml_node parent) const override {
    if constexpr (StoredForm<T>::hasXml) StoredForm<T>::ToXml(parent, value_);
  }

 private:
  const T& value_;
};

template <typename T>
class LoadedValueOf final : public ValueToLoad {
 public:
  explicit LoadedValueOf(std::optional<T>& target) : target_(target) {}
  std::string Text() const override { return target_ ? StoredForm<T>::Text(*target_) : std::string(); }
  void FromJsonText(std::string_view text, std::string_view member) override {
    if constexpr (requires { StoredForm<T>::ParseJson(text, member); }) {
      target_ = StoredForm<T>::ParseJson(text, member);
    } else {
      const auto document = ReadBoundedDocument(text, nlohmann::json::input_format_t::json);
      target_ = StoredForm<T>::FromJson(JsonMember(document, member));
    }
  }
  void FromBinary(std::string_view bytes) override {
    if constexpr (requires { StoredForm<T>::ParseBinary(bytes); }) {
      target_ = StoredForm<T>::ParseBinary(bytes);
    } else {
      target_ = StoredForm<T>::FromJson(binary_form::Decode(bytes, StoredForm<T>::TypeName()));
    }
  }
  bool HasXml() const override { return StoredForm<T>::hasXml; }
  void FromXml(pugi::xml_node root) override {
    if constexpr (StoredForm<T>::hasXml) target_ = StoredForm<T>::FromXml(root);
  }
  bool FromPackedList(std::string_view packed) override {
    if constexpr (std::is_same_v<T, GridList>) {
      target_ = packed_json_list::ReadGrids(packed);
      return true;
    } else {
      return false;
    }
  }
  void Reset() override { target_.reset(); }

 private:
  std::optional<T>& target_;
};

// The text form of a value that no stored form knows: its ToString() when it has one, else a placeholder.
template <typename T>
std::string TextOfUnstorable(const T& value) {
  if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else if constexpr (requires(std::ostream & out) { out << value; }) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    return "object";
  }
}

}  // namespace Marrowen::detail
