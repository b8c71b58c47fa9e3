#include "economy/DailyRewardManager.h"

namespace bb {

BB_COMPONENT(DailyRewardManager);

}  // namespace bb
