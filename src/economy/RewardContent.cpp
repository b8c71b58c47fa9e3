#include "economy/RewardContent.h"

#include "data/Resources.h"

namespace bb {

bool readRewardFile(std::string_view name, std::string* error,
                    const std::function<void(JsonReader&)>& fn) {
    const std::string resource = "rewards/" + std::string(name);
    const std::string file = Resources::root() + "/" + resource + ".json";
    if (name.empty() || !Resources::path(resource, ".json")) {
        if (error) *error = file + ": no such file";
        return false;
    }
    std::string why;
    const nlohmann::json* root = Resources::json(resource, &why);
    if (!root) {
        if (error) *error = why;
        return false;
    }
    JsonReader r(*root, file);
    if (r.version(1)) {
        fn(r);
        r.checkUnknownKeys({"description"});
    }
    if (r.ok()) return true;
    if (error) *error = r.errors().front();
    return false;
}

}  // namespace bb
