#include "data/Settings.h"

#include <map>

#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb {

using nlohmann::json;

namespace {
std::map<std::string, json, std::less<>>& table() {
    static std::map<std::string, json, std::less<>> t;
    return t;
}

// Nested objects name settings with dots; a setting is a number, true or false, or a text.
void flatten(JsonReader& r, const std::string& prefix) {
    r.members([&](const std::string& key) {
        if (prefix.empty() && (key == "version" || key == "descriptions")) return;
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        const json& v = r.node();
        if (v.is_object()) flatten(r, name);
        else if (v.is_number() || v.is_boolean() || v.is_string()) table()[name] = v;
        else r.fail("expected a number, true or false, a text, or an object of settings");
    });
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
    table().clear();
    JsonReader r(*file, path);
    if (r.version(1)) {
        // A word on each setting, for whoever tunes it.
        r.at("descriptions", [&] {
            if (!r.expectObject()) return;
            r.members([&](const std::string&) {
                std::string description;
                r.read(description);
            });
        });
        flatten(r, "");
    }
    if (r.ok()) return true;
    if (error) *error = r.errors().front();
    return false;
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
    if (current->is_string()) {
        table()[name] = text;
        return true;
    }
    // The value is read as JSON of the setting's kind.
    const json given = parseJson(text, "--set " + name, nullptr).value_or(json());
    JsonReader r(given, "--set " + name);
    json value;
    const char* kind = "a number";
    if (current->is_boolean()) {
        kind = "true or false";
        if (given.is_boolean()) value = given;
    } else if (current->is_number_integer()) {
        kind = "a whole number";
        int n = 0;
        if (r.read(n)) value = n;
    } else {
        double n = 0;
        if (r.read(n)) value = n;
    }
    if (value.is_null()) {
        if (error) *error = "--set: setting \"" + name + "\" takes " + kind + ", got \"" + text + "\"";
        return false;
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
