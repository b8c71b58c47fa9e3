/*
 * Turns JSON text into typed values and back. JsonReader walks a parsed tree with a stack of
 * frames, each holding a node, its pointer and the keys consumed there: a begin call pushes, the
 * value functions read the top, and the matching end call pops. A fault is appended to the error
 * list and the walk goes on, so one pass can collect several. Frames point into the caller's JSON,
 * which must outlive the reader. JsonWriter builds nested containers on a stack of its own and
 * folds each into its parent as it closes.
 */
#include "data/JsonReflect.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "data/Resources.h"

namespace bb {

using nlohmann::json;

// Escapes character by character, so a '~' written for an escape is not escaped again: the key
// "~1" becomes "~01" and cannot be confused with "/", which becomes "~1".
std::string jsonPointer(std::string_view parent, std::string_view key) {
    std::string out(parent);
    out += '/';
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string jsonPointer(std::string_view parent, std::size_t index) {
    return std::string(parent) + "/" + std::to_string(index);
}

namespace {
// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the news.
std::string withoutTag(const std::string& what) {
    // Cuts only when the tag opens the message and its closing "] " is found; other text passes
    // whole.
    const auto close = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what;
}

// What a value is, for "expected …, got X".
std::string describe(const json& v) {
    // Keeps a long value from swamping the error line: a container is quoted up to 40 characters
    // of JSON, then shrinks to its kind or its length. A string of 41 characters shows its first
    // 37 and "...", again 40 between the quotes.
    switch (v.type()) {
        case json::value_t::object:
        case json::value_t::array: {
            const std::string text = v.dump();
            if (text.size() <= 40) return text;
            return v.is_object() ? "an object" : "a list of " + std::to_string(v.size());
        }
        case json::value_t::string: {
            const std::string& s = v.get_ref<const std::string&>();
            return s.size() > 40 ? "\"" + s.substr(0, 37) + "...\"" : "\"" + s + "\"";
        }
        case json::value_t::discarded: return "nothing";
        default: return v.dump();
    }
}

std::string formatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::optional<json> parseJson(std::string_view text, const std::string& file, std::string* error) {
    try {
        // Exceptions are left on (the fourth argument) because their text carries the position and
        // cause that go into the error.
        return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        if (error) *error = file + ": /: not valid JSON: " + withoutTag(e.what());
    } catch (const std::exception& e) {
        if (error) *error = file + ": /: not valid JSON: " + e.what();
    }
    return std::nullopt;
}

std::optional<std::string> readTextFile(const std::string& path, std::string* error) {
    // With an error_code a failed query returns false instead of throwing, which leaves the
    // verdict to the open below.
    std::error_code ec;
    // A folder opens as a stream that reads nothing: it would pass for an empty file.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + ": cannot be read: it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file inserts nothing and sets failbit on buffer, not on in, so it comes back as an
    // empty string and not as an error.
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    return buffer.str();
}

std::optional<json> readJsonFile(const std::string& path, std::string* error) {
    const auto text = readTextFile(path, error);
    if (!text) return std::nullopt;
    return parseJson(*text, path, error);
}

// Splits at ": /" with its space, so the colon in "C:/x.json" does not count. "scene.json:
// /objects/2" gives the file "scene.json" and the pointer "/objects/2", and a problem in its
// member "name" then reads "scene.json: /objects/2/name: ...".
JsonReader::JsonReader(const json& data, std::string where) {
    std::string pointer;
    if (const auto colon = where.find(": /"); colon != std::string::npos) {
        pointer = where.substr(colon + 2);
        where.resize(colon);
    }
    file_ = std::move(where);
    stack_.push_back({&data, std::move(pointer), {}});
}

std::string JsonReader::where() const {
    // The root's pointer is kept empty and shown as "/" only here; stored as "/", it would make
    // its members "//a".
    const std::string& path = stack_.back().path;
    return file_ + ": " + (path.empty() ? std::string("/") : path);
}

std::string JsonReader::where(std::string_view key) const {
    return file_ + ": " + jsonPointer(stack_.back().path, key);
}

void JsonReader::fail(const std::string& problem) { errors_.push_back(where() + ": " + problem); }

void JsonReader::fail(std::string_view key, const std::string& problem) {
    errors_.push_back(where(key) + ": " + problem);
}

void JsonReader::addError(std::string line) { errors_.push_back(std::move(line)); }

// Marks the key as used on the parent, for checkUnknownKeys, then makes the member the current
// node. On false nothing was pushed, so endField must not follow. A member that is null counts as
// present.
bool JsonReader::beginField(std::string_view name) {
    const json& n = node();
    if (!n.is_object()) return false;
    auto it = n.find(name);
    if (it == n.end()) return false;
    stack_.back().used.insert(std::string(name));
    stack_.push_back({&*it, jsonPointer(stack_.back().path, name), {}});
    return true;
}

void JsonReader::endField() { stack_.pop_back(); }

bool JsonReader::has(std::string_view name) const { return node().is_object() && node().contains(name); }

// Looks only at the keys recorded in the current frame, so it must run after the last field is
// asked for and before that frame is popped.
void JsonReader::checkUnknownKeys(const std::set<std::string>& ignored) {
    const json& n = node();
    if (!n.is_object()) return;
    for (auto it = n.begin(); it != n.end(); ++it)
        if (!stack_.back().used.count(it.key()) && !ignored.count(it.key()))
            fail(it.key(), "unknown field \"" + it.key() + "\"");
}

// Reading through at() also marks "version" as used, so a later checkUnknownKeys accepts it. The
// number must be written as an integer: for an expected 1, both 1.0 and "1" are refused.
bool JsonReader::version(int expected) {
    if (!expectObject()) return false;
    const std::string wanted = " (expected " + std::to_string(expected) + ")";
    bool good = false;
    const bool present = at("version", [&] {
        const json& v = node();
        if (v.is_number_integer() && v.get<long long>() == expected) good = true;
        else fail("unsupported version " + describe(v) + wanted);
    });
    if (!present) fail("version", "missing" + wanted);
    return good;
}

bool JsonReader::expectObject() {
    if (node().is_object()) return true;
    fail("expected an object, got " + describe(node()));
    return false;
}

bool JsonReader::expectList() {
    if (node().is_array()) return true;
    fail("expected a list, got " + describe(node()));
    return false;
}

// A bound that came from 0.45f widens to about 0.449999988 and, compared as a double, would refuse
// the 0.45 written in the file.
bool JsonReader::inRange(double v, Range range, bool asFloat) {
    // Floats compare as floats, the type they are kept in: 0.45 fits [0, 0.45].
    const bool in = asFloat ? float(v) >= float(range.min) && float(v) <= float(range.max)
                            : v >= range.min && v <= range.max;
    // Finiteness is tested apart, since a range with an infinite bound would let an infinite value
    // through.
    if (in && std::isfinite(v)) return true;
    fail(formatNumber(v) + " is out of range [" + formatNumber(range.min) + ", " + formatNumber(range.max) + "]");
    return false;
}

// Judges the value and not its spelling: 3.0 passes as 3, while 3.5 is refused.
bool JsonReader::whole(double& out, Range range) {
    const json& n = node();
    if (!n.is_number() || (n.is_number_float() && std::floor(n.get<double>()) != n.get<double>())) {
        fail("expected a whole number, got " + describe(n));
        return false;
    }
    out = n.get<double>();
    if (out < range.min || out > range.max) {
        // The value is shown by dump() and the bounds as integers, since formatNumber would turn
        // 12345678 into 1.23457e+07.
        std::ostringstream s;
        s.precision(20);
        s << n.dump() << " is out of range [" << (long long)range.min << ", " << (long long)range.max << "]";
        fail(s.str());
        return false;
    }
    return true;
}

bool JsonReader::read(int& v, Range range) {
    double d = 0;
    if (!whole(d, range)) return false;
    // The range is the only guard on this cast, so callers must pass bounds that fit an int.
    v = static_cast<int>(d);
    return true;
}

bool JsonReader::read(long long& v, Range range) {
    double d = 0;
    if (!whole(d, range)) return false;
    v = static_cast<long long>(d);
    return true;
}

bool JsonReader::number(double& out, Range range, bool asFloat) {
    if (!node().is_number()) {
        fail("expected a number, got " + describe(node()));
        return false;
    }
    const double d = node().get<double>();
    if (!inRange(d, range, asFloat)) return false;
    // Assigned only after the checks, so a refused number leaves the caller's value as it was.
    out = d;
    return true;
}

bool JsonReader::read(float& v, Range range) {
    double d = 0;
    if (!number(d, range, true)) return false;
    v = static_cast<float>(d);
    return true;
}

bool JsonReader::read(double& v, Range range) { return number(v, range, false); }

// When the name is absent at() skips the lambda: v keeps its default and no problem is recorded.
// require() is the variant that reports it.
void JsonReader::field(std::string_view name, int& v, Range range) { at(name, [&] { read(v, range); }); }
void JsonReader::field(std::string_view name, long long& v, Range range) { at(name, [&] { read(v, range); }); }
void JsonReader::field(std::string_view name, float& v, Range range) { at(name, [&] { read(v, range); }); }
void JsonReader::field(std::string_view name, double& v, Range range) { at(name, [&] { read(v, range); }); }

// Takes the integers 0 and 1 as well as true and false; 2, 1.0 and "true" are problems.
void JsonReader::value(bool& v) {
    if (node().is_boolean()) v = node().get<bool>();
    else if (node().is_number_integer() && (node().get<long long>() == 0 || node().get<long long>() == 1))
        v = node().get<long long>() != 0;
    else fail("expected true or false, got " + describe(node()));
}

// Without a range from the caller the limits of the type serve, so 3000000000 is reported instead
// of reaching the cast to int.
void JsonReader::value(int& v) { read(v, Range{double(INT_MIN), double(INT_MAX)}); }

// The lower bound is the negated max, because numeric_limits<float>::min() is the smallest
// positive normal value.
void JsonReader::value(float& v) {
    read(v, Range{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()});
}

void JsonReader::value(double& v) {
    read(v, Range{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()});
}

void JsonReader::value(std::string& v) {
    if (node().is_string()) v = node().get<std::string>();
    else fail("expected a text, got " + describe(node()));
}

// Fills out from a list of minCount to N numbers. Slots past the end of a shorter list are left
// alone, so callers that allow one set their defaults first.
template <int N>
bool JsonReader::numbers(float (&out)[N], int minCount) {
    const json& n = node();
    if (!n.is_array() || int(n.size()) < minCount || int(n.size()) > N) {
        fail("expected a list of " + std::to_string(minCount) +
             (minCount == N ? "" : " to " + std::to_string(N)) + " numbers, got " + describe(n));
        return false;
    }
    bool good = true;
    for (std::size_t i = 0; i < n.size(); ++i) {
        beginElement(i);
        // read() stands before good so that it runs for each element; the other way round, the
        // first bad number would hide later ones.
        good = read(out[i]) && good;
        endElement();
    }
    return good;
}

void JsonReader::value(glm::vec2& v) {
    // Numbers land in a local array first, so one bad element leaves v untouched instead of half
    // changed.
    float f[2];
    if (numbers(f, 2)) v = {f[0], f[1]};
}

void JsonReader::value(glm::vec3& v) {
    float f[3];
    if (numbers(f, 3)) v = {f[0], f[1], f[2]};
}

void JsonReader::value(glm::vec4& v) {
    float f[4];
    if (numbers(f, 4)) v = {f[0], f[1], f[2], f[3]};
}

// Four numbers are a quaternion as x, y, z, w, normalized here; glm's constructor takes w first.
// Three are angles in degrees around x, y and z. The product turns a vector around z first, then
// x, then y, so [0, 90, 0] is a quarter turn around y, written back as about [0, 0.707, 0, 0.707].
void JsonReader::value(glm::quat& v) {
    float f[4] = {0, 0, 0, 1};
    if (!numbers(f, 3)) return;
    if (node().size() == 4) {
        v = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
    } else {
        const glm::vec3 r = glm::radians(glm::vec3(f[0], f[1], f[2]));
        v = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
            glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    }
}

// Takes a hex text or a list of three or four numbers, alpha being 1 when left out. In "#FF8000"
// the second pair is 8 * 16 + 0 = 128, and 128 / 255 gives about 0.502. Listed numbers are stored
// as they are, with no scaling or clamping to 0..1.
void JsonReader::value(Color& v) {
    const json& n = node();
    if (n.is_string()) {
        const std::string s = n.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                else c[i] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return;
            }
        }
        fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        return;
    }
    float f[4] = {1, 1, 1, 1};
    if (numbers(f, 3)) v = {f[0], f[1], f[2], f[3]};
}

// Null and the empty text both mean no template. Any other name is stored even when its file is
// not found, with a problem recorded; the template itself is not parsed here.
void JsonReader::value(Prefab& v) {
    if (node().is_null()) {
        v.name.clear();
        return;
    }
    if (!node().is_string()) {
        fail("expected the name of an object template, got " + describe(node()));
        return;
    }
    v.name = node().get<std::string>();
    if (!v.name.empty() && !Resources::hasTemplate(v.name))
        fail("no object template named \"" + v.name + "\"");
}

// Matches a name exactly, case included, or a number that belongs to an entry, so v never receives
// a value outside the list.
void JsonReader::enumValue(int& v, std::span<const EnumEntry> entries) {
    const json& n = node();
    if (n.is_string()) {
        const std::string s = n.get<std::string>();
        for (const auto& e : entries)
            if (e.name == s) {
                v = e.value;
                return;
            }
    } else if (n.is_number_integer()) {
        const long long raw = n.get<long long>();
        for (const auto& e : entries)
            if (e.value == raw) {
                v = raw;
                return;
            }
    }
    std::string names;
    for (const auto& e : entries) names += (names.empty() ? "" : ", ") + std::string(e.name);
    fail("expected one of " + names + ", got " + describe(n));
}

void JsonReader::objectRef(RefSlot slot) {
    const json& n = node();
    if (n.is_null() || (n.is_string() && n.get<std::string>().empty())) {
        slot.assign(nullptr);
        return;
    }
    if (!n.is_string()) {
        fail("expected the path of a scene object, got " + describe(n));
        return;
    }
    // The place is recorded now because the reader will have moved on when the reference is
    // resolved.
    refs_.push_back({n.get<std::string>(), where(), std::move(slot)});
}

// Pushes a frame even when the node is no list, so that endList has one to pop; the count of 0
// then keeps the caller from asking for elements. The size passed in is ignored, as the data
// decides.
std::size_t JsonReader::beginList(std::size_t) {
    if (!node().is_array()) {
        fail("expected a list, got " + describe(node()));
        stack_.push_back({&node(), stack_.back().path, {}});
        return 0;
    }
    stack_.push_back({&node(), stack_.back().path, {}});
    return node().size();
}

// The index must be below the size beginList returned: operator[] on const JSON does not check it.
void JsonReader::beginElement(std::size_t index) {
    const json& list = node();
    stack_.push_back({&list[index], jsonPointer(stack_.back().path, index), {}});
}

void JsonReader::endElement() { stack_.pop_back(); }
void JsonReader::endList() { stack_.pop_back(); }

// The record gets a frame with its own set of used keys. For a node that is no object one problem
// is recorded here, and beginField then declines each name without adding more.
void JsonReader::beginRecord() {
    expectObject();
    stack_.push_back({&node(), stack_.back().path, {}});
}

void JsonReader::endRecord() {
    // Has to come before the pop, which discards the record's used keys.
    checkUnknownKeys();
    stack_.pop_back();
}

// ---- writer -------------------------------------------------------------------------------

JsonWriter::JsonWriter(std::function<std::string(GameObject*)> refName)
    : refName_(std::move(refName)) {}

// Only remembers the key, under which put() files the value. It accepts any name, whereas the
// reader declines those the data lacks.
bool JsonWriter::beginField(std::string_view name) {
    keys_.emplace_back(name);
    return true;
}

void JsonWriter::endField() { keys_.pop_back(); }

// Places a finished value in the innermost open container, or in root_ when none is open. A list
// takes it at its end even while keys_ still holds the name of the field the list belongs to; an
// object takes it under the innermost key, so one must be open.
void JsonWriter::put(json v) {
    if (!stack_.empty() && stack_.back().is_array() && keys_.empty()) {
        stack_.back().push_back(std::move(v));
        return;
    }
    json& target = stack_.empty() ? root_ : stack_.back();
    if (target.is_array()) target.push_back(std::move(v));
    else if (!keys_.empty()) target[keys_.back()] = std::move(v);
}

// Writes the name of the first entry with this value, or the bare number when no entry has it.
void JsonWriter::enumValue(int& v, std::span<const EnumEntry> entries) {
    for (const auto& e : entries)
        if (e.value == v) {
            put(std::string(e.name));
            return;
        }
    put(v);
}

// A missing target becomes null, which JsonReader::objectRef reads back as no object; refName_ is
// asked only for a real one.
void JsonWriter::objectRef(RefSlot slot) {
    GameObject* target = slot.target();
    put(target ? json(refName_(target)) : json(nullptr));
}

// Gives the caller's own size back, so the elements it already holds are the ones written.
std::size_t JsonWriter::beginList(std::size_t currentSize) {
    stack_.push_back(json::array());  // elements are pushed onto it
    return currentSize;
}

// The pop must precede put(): with the list still on top, put() would append it to itself instead
// of handing it to its parent.
void JsonWriter::endList() {
    json done = std::move(stack_.back());
    stack_.pop_back();
    put(std::move(done));
}

void JsonWriter::beginRecord() {
    stack_.push_back(json::object());
}

// For a record in field "pos" with a member "x", keys_ holds "pos", then "pos" and "x" while x is
// written, then "pos" again. After the pop that remaining key files the whole record under "pos"
// in the parent.
void JsonWriter::endRecord() {
    json done = std::move(stack_.back());
    stack_.pop_back();
    put(std::move(done));
}

}  // namespace bb
