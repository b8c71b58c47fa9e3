/*
 * Defines the shared shelf pointer, which is null until a shelf is set.
 */
#include "menus/ReplayShelf.h"

namespace bb {

ReplayShelf* ReplayShelf::instance = nullptr;

}  // namespace bb
