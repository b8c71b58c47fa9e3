/*
 * Looks a table up by name in the Resources cache and lets a callback read its root through a
 * JsonReader.
 */
#include "data/ContentFile.h"

namespace bb {

bool readContentTable(std::string_view resource, const std::function<void(JsonReader&)>& fn, std::string* error) {
    const std::string name(resource);
    const std::string file = Resources::root() + "/" + name + ".json";
    if (name.empty() || name.back() == '/' || !Resources::path(name, ".json")) {
        if (error) *error = file + ": no such file";
        return false;
    }
    std::string why;
    const nlohmann::json* root = Resources::json(name, &why);
    if (!root) {
        if (error) *error = why;
        return false;
    }
    JsonReader r(*root, file);
    // With a wrong version fn never runs, so the version problem is the one reported.
    if (r.version(1)) {
        fn(r);
        r.checkUnknownKeys({"description"});
    }
    if (r.ok()) return true;
    if (error) *error = r.errors().front();
    return false;
}

}  // namespace bb
