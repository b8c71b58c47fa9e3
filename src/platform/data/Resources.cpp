/*
 * Finds content files by name under one root folder and hands them out as paths, text, lines or
 * parsed JSON. The root and the JSON cache are shared by the whole program. Pointers from json()
 * and templateJson() lead into that cache, so setRoot() and clearCache() invalidate them.
 */
#include "data/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace bb {

namespace fs = std::filesystem;

namespace {
struct State {
    std::string root;
    // Map nodes stay put as others are added, so pointers handed out survive later loads.
    std::map<std::string, nlohmann::json, std::less<>> cache;
};
State& state() {
    // BB_CONTENT is read once, at first use; an empty value counts as unset.
    static State s = [] {
        State st;
        const char* env = std::getenv("BB_CONTENT");
        st.root = env && *env ? env : BB_CONTENT_DIR;
        return st;
    }();
    return s;
}
bool safeName(std::string_view name) {
    // Resource names are ours, but never let one climb out of the content folder.
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
}
}  // namespace

const std::string& Resources::root() { return state().root; }

void Resources::setRoot(std::string folder) {
    state().root = std::move(folder);
    // Keys do not include the root, so old entries would answer for the new folder.
    state().cache.clear();
}

void Resources::clearCache() { state().cache.clear(); }

std::optional<std::string> Resources::path(std::string_view name, std::string_view extension) {
    if (!safeName(name)) return std::nullopt;
    const fs::path base = fs::path(root()) / std::string(name);
    std::vector<std::string> exts;
    if (!extension.empty()) exts.emplace_back(extension);
    else exts = {".json", ".txt", ""};
    for (const auto& e : exts) {
        fs::path p = base;
        // Appends to the name as it stands: "a.b" becomes "a.b.json", where replace_extension
        // would give "a.json".
        p += e;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

const nlohmann::json* Resources::json(std::string_view name, std::string* error) {
    State& s = state();
    if (auto it = s.cache.find(name); it != s.cache.end()) return &it->second;
    auto p = path(name, ".json");
    if (!p) {
        if (error) *error = "no resource named " + std::string(name);
        return nullptr;
    }
    // Failures are not cached, so the next call tries the file again.
    auto parsed = readJsonFile(*p, error);
    if (!parsed) return nullptr;
    auto [it, _] = s.cache.emplace(std::string(name), std::move(*parsed));
    return &it->second;
}

std::optional<std::string> Resources::text(std::string_view name) {
    auto p = path(name);
    if (!p) return std::nullopt;
    std::ifstream in(*p);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<std::string> Resources::lines(std::string_view name) {
    std::vector<std::string> out;
    auto t = text(name);
    if (!t) return out;
    std::istringstream in(*t);
    std::string line;
    while (std::getline(in, line)) {
        // Trimming comes before the empty test, so a line of blanks is dropped too; leading blanks
        // stay.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

std::optional<std::string> Resources::templatePath(std::string_view name) {
    // Checked bare, because with the prefix an empty name or one starting with '/' would pass the
    // test in path().
    if (!safeName(name)) return std::nullopt;
    return path("templates/" + std::string(name), ".json");
}

bool Resources::hasTemplate(std::string_view name) { return templatePath(name).has_value(); }

const nlohmann::json* Resources::templateJson(std::string_view name, std::string* error) {
    // Asked first so that the error speaks of a template and not of a resource.
    if (!hasTemplate(name)) {
        if (error) *error = "no object template named \"" + std::string(name) + "\"";
        return nullptr;
    }
    return json("templates/" + std::string(name), error);
}

}  // namespace bb
