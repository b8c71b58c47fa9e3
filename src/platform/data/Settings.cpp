/*
 * Keeps one process-wide table from setting name to type, value and limits, which all the Settings
 * methods share. Loading fills it through declare, an override parses text into a copy of an
 * entry, and both check the value with readValue before storing it. The set method stores without
 * that check, so the getters test the stored kind themselves and give the fallback when it does
 * not fit. Loading clears the table, so overrides and set values have to come after it to last.
 */
#include "data/Settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb {

using nlohmann::json;

namespace {
constexpr int kVersion = 2;

enum class Type { Int, Number, Bool, Text };

struct Setting {
    Type type = Type::Number;
    json value;
    Range range{0, 0};
    std::vector<std::string> values;  ///< the texts a text setting takes; empty: any text
};

// Built on first use, so a call from another static initialiser finds it ready. The transparent
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Setting, std::less<>>& table() {
    static std::map<std::string, Setting, std::less<>> t;
    return t;
}

// Null for an unknown name. The pointer leads into the map's node and holds until the table is
// cleared; adding other settings does not move it.
const Setting* lookup(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

// Stream formatting drops trailing zeros, so 1.0 prints as "1" and 0.5 as "0.5", where
// std::to_string would give "1.000000". It keeps six significant digits and serves messages, not
// stored values.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// What a setting takes, for messages: "a number from 0 to 1", "one of none, double, triple".
std::string takes(const Setting& s) {
    switch (s.type) {
        case Type::Int: return "a whole number from " + number(s.range.min) + " to " + number(s.range.max);
        case Type::Number: return "a number from " + number(s.range.min) + " to " + number(s.range.max);
        case Type::Bool: return "true or false";
        case Type::Text: {
            if (s.values.empty()) return "a text";
            std::string names;
            for (const auto& v : s.values) names += (names.empty() ? "" : ", ") + v;
            return "one of " + names;
        }
    }
    return {};
}

// Reads the value at the reader's node as the setting's type, within its range.
bool readValue(JsonReader& r, const Setting& s, json& out) {
    // `out` is assigned after its checks pass, so a refused value leaves the caller's old one in
    // place.
    switch (s.type) {
        case Type::Int: {
            int v = 0;
            if (!r.read(v, s.range)) return false;
            out = v;
            return true;
        }
        case Type::Number: {
            double v = 0;
            if (!r.read(v, s.range)) return false;
            out = v;
            return true;
        }
        case Type::Bool: {
            // Tested on the node itself, so 0, 1 and "true" in quotes are refused.
            if (!r.node().is_boolean()) {
                r.fail("expected true or false");
                return false;
            }
            out = r.node();
            return true;
        }
        case Type::Text: {
            std::string v;
            if (!r.read(v)) return false;
            // The comparison is exact, including case; an empty list lets any text through.
            if (!s.values.empty() && std::find(s.values.begin(), s.values.end(), v) == s.values.end()) {
                r.fail("expected " + takes(s) + ", got \"" + v + "\"");
                return false;
            }
            out = v;
            return true;
        }
    }
    return false;
}

// One declaration: {"type": …, "value": …, "range": [min, max] | "values": [texts], "about": …}.
void declare(JsonReader& r, const std::string& name) {
    if (!r.expectObject()) return;
    Setting s;
    std::string type;
    // The type decides how the range, the list and the value are read, so without it nothing
    // further can be checked.
    if (!r.require("type", type)) return;
    if (type == "int") s.type = Type::Int;
    else if (type == "number") s.type = Type::Number;
    else if (type == "bool") s.type = Type::Bool;
    else if (type == "text") s.type = Type::Text;
    else return r.fail("type", "expected \"int\", \"number\", \"bool\" or \"text\", got \"" + type + "\"");
    const bool numeric = s.type == Type::Int || s.type == Type::Number;
    // Turns false when the value or its limits cannot be used; the declaration then stays out of
    // the table, while reading goes on to collect further problems.
    bool good = true;
    // Range and values are read before the value because readValue checks against them. They are
    // fetched by key, so their order in the file does not matter.
    const bool hasRange = r.at("range", [&] {
        if (!numeric) return r.fail("only numbers have a range");
        const json& n = r.node();
        if (!n.is_array() || n.size() != 2) {
            r.fail("expected [min, max]");
            good = false;
            return;
        }
        // Bounds for the two ends themselves: a whole-number setting keeps them inside int, since
        // they are read into one below.
        const Range whole = s.type == Type::Int ? Range{double(INT_MIN), double(INT_MAX)} : Range{-1e300, 1e300};
        r.elements([&](std::size_t i) {
            double& end = i == 0 ? s.range.min : s.range.max;
            if (s.type == Type::Int) {
                int k = 0;
                // The read stands before `&& good`; the other way round, a bad lower end would
                // skip the upper one and hide its problem.
                good = r.read(k, whole) && good;
                end = k;
            } else {
                good = r.read(end, whole) && good;
            }
        });
        // Equal ends pass: [5, 5] takes just 5.
        if (good && s.range.min > s.range.max) {
            r.fail("the lower end lies above the upper end");
            good = false;
        }
    });
    // Without this the default range of 0 to 0 would stay in force and refuse any value but 0.
    if (numeric && !hasRange) {
        r.fail("range", "missing: every number declares its range");
        good = false;
    }
    r.at("values", [&] {
        if (s.type != Type::Text) return r.fail("only texts list their values");
        good = r.read(s.values) && good;
    });
    // The description is checked and then dropped; nothing at run time reads it.
    r.at("about", [&] {
        std::string about;
        if (r.read(about) && about.empty()) r.fail("must not be empty");
    });
    if (!r.at("value", [&] { good = readValue(r, s, s.value) && good; })) {
        r.fail("value", "missing");
        good = false;
    }
    r.checkUnknownKeys();
    if (good) table()[name] = std::move(s);
}
}  // namespace

bool Settings::load(std::string* error) {
    const std::string path = Resources::root() + "/settings.json";
    auto file = readJsonFile(path, error);
    if (!file) return false;
    // Cleared after the file has been parsed, so an unreadable file leaves the earlier settings
    // standing. A problem found later does not bring them back.
    table().clear();
    JsonReader r(*file, path);
    // With another version no declaration is read, and the table stays empty.
    if (r.version(kVersion)) {
        std::string notes;
        r.field("notes", notes);
        if (!r.object("settings", [&] { r.members([&](const std::string& name) { declare(r, name); }); }))
            r.fail("settings", "missing");
        r.checkUnknownKeys();
    }
    if (r.ok()) return true;
    // The reader may hold several problems; the caller gets the first.
    if (error) *error = r.errors().front();
    return false;
}

bool Settings::override(std::string_view assignment, std::string* error) {
    // The first '=' splits, so "a=b=c" gives the name "a" and the text "b=c". "a=" passes this
    // step with an empty text, which a text setting may take.
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        if (error) *error = "--set expects NAME=VALUE, got \"" + std::string(assignment) + "\"";
        return false;
    }
    const std::string name(assignment.substr(0, eq));
    const std::string text(assignment.substr(eq + 1));
    const Setting* current = lookup(name);
    if (!current) {
        if (error) *error = "--set: unknown setting \"" + name + "\"";
        return false;
    }
    // Work on a copy: a refused assignment leaves the entry untouched, and an accepted one carries
    // its type, range and list over.
    Setting s = *current;
    // Stays false when the text does not parse as JSON, so bad syntax and a bad value end in the
    // same message.
    bool good = false;
    if (s.type == Type::Text) {
        // A text is taken as it is written, without JSON quotes.
        const json given = text;
        JsonReader r(given, "--set " + name);
        good = readValue(r, s, s.value);
    } else if (const auto given = parseJson(text, "--set " + name, nullptr)) {
        JsonReader r(*given, "--set " + name);
        good = readValue(r, s, s.value);
    }
    if (!good) {
        if (error) *error = "--set: setting \"" + name + "\" takes " + takes(s) + ", got \"" + text + "\"";
        return false;
    }
    table()[name] = std::move(s);
    return true;
}

bool Settings::has(std::string_view name) { return lookup(name) != nullptr; }

// Whole numbers are converted too. A magnitude beyond float, such as 1e300, gives the fallback,
// and so does NaN, because its comparison is false.
float Settings::getFloat(std::string_view name, float fallback) {
    const Setting* s = lookup(name);
    if (!s || !s->value.is_number()) return fallback;
    const double v = s->value.get<double>();
    return std::abs(v) <= std::numeric_limits<float>::max() ? float(v) : fallback;
}

int Settings::getInt(std::string_view name, int fallback) {
    const Setting* s = lookup(name);
    if (!s || !s->value.is_number()) return fallback;
    // Values set unchecked by the program itself may be any number; never convert one that
    // does not fit.
    const double v = s->value.get<double>();
    // The limits are compared as doubles, before the cast, since converting an out-of-range double
    // to int is undefined. The cast cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
    return std::isfinite(v) && v >= INT_MIN && v <= INT_MAX ? int(v) : fallback;
}

// A number is not taken as a truth value: a stored 1 gives the fallback.
bool Settings::getBool(std::string_view name, bool fallback) {
    const Setting* s = lookup(name);
    return s && s->value.is_boolean() ? s->value.get<bool>() : fallback;
}

std::string Settings::getString(std::string_view name, std::string fallback) {
    const Setting* s = lookup(name);
    return s && s->value.is_string() ? s->value.get<std::string>() : fallback;
}

void Settings::set(std::string_view name, json value) {
    auto it = table().find(name);
    if (it != table().end()) {
        // Type and range stay as declared, so a later override is still held to them even if this
        // value is of another kind.
        it->second.value = std::move(value);
        return;
    }
    Setting s;
    // The type is worked out before the value is moved away below. Null, arrays and objects end up
    // as Number, and the numeric getters then give their fallback for them.
    s.type = value.is_boolean() ? Type::Bool : value.is_string() ? Type::Text
             : value.is_number_integer() ? Type::Int : Type::Number;
    // A fresh Setting has the range 0 to 0, which would hold a later override to 0.
    s.range = {-1e300, 1e300};
    s.value = std::move(value);
    table()[std::string(name)] = std::move(s);
}

void Settings::reset() { table().clear(); }

}  // namespace bb
