#pragma once
// The page's URL parameters as the game's options. The browser hands them over already split into names and
// values, so the web build needs no command-line parser: ?seed=N (a whole number from 0 to 4294967295),
// ?autoplay=solve|random, ?open-panel=settings|store|reward|characters|share, ?debug-ads (any value but
// "0" and "false") and, for the page alone, ?resolution=full (the 3D views always at full resolution, as
// captures and picture tests want) or adaptive (the default), and ?clock=frames (each drawn frame moves game
// time on by a sixtieth of a second, whatever the real time, as on the headless platform: browser tests on a busy
// machine then race no countdown) or real (the default).
#include <string>
#include <vector>

#include "app/shared/GameOptions.hpp"

namespace Marrowen {

struct PageParameter {
  std::string name;
  std::string value;
};

// The page's own options, beside the game's.
struct PageSettings {
  bool fullResolution = false;
  bool frameClock = false;
};

// Sets the options the parameters name; a parameter the game does not know is left alone. Returns a line for
// each known parameter whose value was not understood (that option keeps its default).
std::vector<std::string> ReadPageOptions(const std::vector<PageParameter>& parameters, GameOptions& options,
                                         PageSettings& page);

}  // namespace Marrowen
