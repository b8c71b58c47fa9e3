#include "economy/RewardContent.h"

#include "data/ContentFile.h"

namespace bb {

bool readRewardFile(std::string_view name, std::string* error,
                    const std::function<void(JsonReader&)>& fn) {
    // An empty name would read the folder itself.
    if (name.empty()) return readContentTable("rewards/", fn, error);
    return readContentTable("rewards/" + std::string(name), fn, error);
}

}  // namespace bb
