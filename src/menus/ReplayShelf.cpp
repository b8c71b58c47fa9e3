#include "menus/ReplayShelf.h"

namespace bb {



}  // namespace bb
