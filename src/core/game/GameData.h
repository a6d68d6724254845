#pragma once
// What a distribution file gives the game: the solution and the numbering, fixed
// while the puzzle is played.

#include "files/DistributionFile.h"

namespace kelvane {

using GameData = DistributionData;

}  // namespace kelvane
