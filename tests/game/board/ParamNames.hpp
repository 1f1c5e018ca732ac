#pragma once
// Parts of readable names for parametrised cases: a test name holds only letters, digits and _, so 2.5
// becomes 2_5 and -0.5 Minus0_5.
#include <sstream>
#include <string>

namespace Marrowen::testing {

inline std::string NamePart(double value) {
  std::ostringstream text;
  text << value;
  std::string name;
  for (const char c : text.str()) {
    if (c == '-') {
      name += "Minus";
    } else if (c == '.') {
      name += '_';
    } else {
      name += c;
    }
  }
  return name;
}

}  // namespace Marrowen::testing
