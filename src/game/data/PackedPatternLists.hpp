#pragma once
// The generated pattern lists (2x2 and 3x3, each as json, xml and binary) built into the program by the
// orbul_resources library, or only those of the form the game's settings read by orbul_resources_game.
// Registration is explicit: a program that needs them calls this once at start-up.
#include "engine/storage/Resources.hpp"

namespace Marrowen {

// Adds 2x2json, 3x3json, 2x2xml, 3x3xml, 2x2binary and 3x3binary (or the two of the game's form); the data
// lives as long as the program.
void RegisterPackedPatternLists(engine::Resources& resources);

}  // namespace Marrowen
