#pragma once
// Straight into a fight (--mode N with --belt B --level L, or --mode 1 with --opponent K):
// makes the choices the menus would have made — the mode stored under "ModetoPlay", the belt
// and level (or the destruction or monster level, or the duel's opponent) in their static
// selections, the unlock keys the level lists write back when shown, the first fighter and
// weapon owned as their shop pages record, and the chosen fighter's and weapon's stats seeded
// from their upgrade tables as the upgrade pages do. The caller then loads "01_Game".
#include <optional>
#include <string>

#include "base/Options.h"

namespace bb {

inline constexpr const char* kFightScene = "01_Game";

/// False and `error` when the belt and level have no street to fight on (nothing is chosen
/// then), when --fighter or --weapon names an index beyond the shops' lists, when the
/// opponent asked for is not in the roster, or when the upgrade tables cannot be read (the
/// selection is made anyway).
bool enterFight(const Options& options, std::string& error);

/// After the fight scene's first frame (its set-up done, time still stopped before the
/// objective): what makes the chosen fight unplayable, if anything — a level or mode with no
/// content, no fighter, no enemies. Broken content files are reported on their own (see
/// ContentErrors); this names what is missing.
std::optional<std::string> missingFightContent(const Options& options);

}  // namespace bb
