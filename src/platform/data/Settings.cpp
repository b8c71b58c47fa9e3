#include "data/Settings.h"

#include <map>

#include "data/Resources.h"

namespace bb {

using nlohmann::json;

namespace {
std::map<std::string, json, std::less<>>& table() {
    static std::map<std::string, json, std::less<>> t;
    return t;
}

void flatten(const json& node, const std::string& prefix) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it.value().is_object()) flatten(it.value(), name);
        else table()[name] = it.value();
    }
}

const json* lookup(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}
}  // namespace

bool Settings::load(std::string* error) {
    const std::string path = Resources::root() + "/settings.json";
    auto file = readJsonFile(path, error);
    if (!file) return false;
    if (!file->is_object()) {
        if (error) *error = path + ": expected an object of settings";
        return false;
    }
    table().clear();
    json copy = *file;
    copy.erase("version");
    copy.erase("descriptions");
    flatten(copy, "");
    return true;
}

bool Settings::override(std::string_view assignment, std::string* error) {
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        if (error) *error = "--set expects NAME=VALUE, got \"" + std::string(assignment) + "\"";
        return false;
    }
    const std::string name(assignment.substr(0, eq));
    const std::string text(assignment.substr(eq + 1));
    const json* current = lookup(name);
    if (!current) {
        if (error) *error = "--set: unknown setting \"" + name + "\"";
        return false;
    }
    json value;
    if (current->is_string()) {
        value = text;
    } else {
        try {
            value = json::parse(text);
        } catch (const json::parse_error&) {
            value = json();
        }
        const bool numberOk = current->is_number() && value.is_number() &&
                              (!current->is_number_integer() || value.is_number_integer());
        const bool boolOk = current->is_boolean() && value.is_boolean();
        if (!numberOk && !boolOk) {
            const char* kind = current->is_boolean()          ? "true or false"
                               : current->is_number_integer() ? "a whole number"
                                                              : "a number";
            if (error)
                *error = "--set: setting \"" + name + "\" takes " + kind + ", got \"" + text + "\"";
            return false;
        }
    }
    table()[name] = std::move(value);
    return true;
}

bool Settings::has(std::string_view name) { return lookup(name) != nullptr; }

float Settings::getFloat(std::string_view name, float fallback) {
    const json* v = lookup(name);
    return v && v->is_number() ? v->get<float>() : fallback;
}

int Settings::getInt(std::string_view name, int fallback) {
    const json* v = lookup(name);
    return v && v->is_number() ? v->get<int>() : fallback;
}

bool Settings::getBool(std::string_view name, bool fallback) {
    const json* v = lookup(name);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Settings::getString(std::string_view name, std::string fallback) {
    const json* v = lookup(name);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

void Settings::set(std::string_view name, json value) { table()[std::string(name)] = std::move(value); }

void Settings::reset() { table().clear(); }

}  // namespace bb
