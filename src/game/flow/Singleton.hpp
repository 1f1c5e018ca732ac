#pragma once
// Moved to the instances module, below the state machine; kept so that older includes still build.
#include "game/instances/Singleton.hpp"
