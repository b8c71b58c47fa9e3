#include "data/JsonReflect.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "data/Resources.h"

namespace bb {

using nlohmann::json;

JsonReader::JsonReader(const json& data, std::string where) {
    stack_.push_back({&data, std::move(where), {}});
}

void JsonReader::fail(const std::string& problem) {
    errors_.push_back(stack_.back().path + ": " + problem);
}

bool JsonReader::beginField(std::string_view name) {
    const json& n = node();
    if (!n.is_object()) return false;
    auto it = n.find(std::string(name));
    if (it == n.end()) return false;
    stack_.back().used.insert(std::string(name));
    stack_.push_back({&*it, stack_.back().path + "/" + std::string(name), {}});
    return true;
}

void JsonReader::endField() { stack_.pop_back(); }

void JsonReader::checkUnknownKeys(const std::set<std::string>& ignored) {
    const json& n = node();
    if (!n.is_object()) return;
    for (auto it = n.begin(); it != n.end(); ++it)
        if (!stack_.back().used.count(it.key()) && !ignored.count(it.key()))
            fail("unknown field \"" + it.key() + "\"");
}

void JsonReader::value(bool& v) {
    if (node().is_boolean()) v = node().get<bool>();
    else if (node().is_number_integer()) v = node().get<int>() != 0;
    else fail("expected true or false");
}

void JsonReader::value(int& v) {
    if (node().is_number_integer()) v = node().get<int>();
    else if (node().is_number_float() && std::floor(node().get<double>()) == node().get<double>())
        v = static_cast<int>(node().get<double>());
    else fail("expected a whole number");
}

void JsonReader::value(float& v) {
    if (node().is_number()) v = node().get<float>();
    else fail("expected a number");
}

void JsonReader::value(double& v) {
    if (node().is_number()) v = node().get<double>();
    else fail("expected a number");
}

void JsonReader::value(std::string& v) {
    if (node().is_string()) v = node().get<std::string>();
    else fail("expected a text");
}

template <int N>
bool JsonReader::numbers(float (&out)[N], int minCount) {
    const json& n = node();
    if (!n.is_array() || int(n.size()) < minCount || int(n.size()) > N) {
        fail("expected a list of " + std::to_string(minCount) +
             (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (!n[i].is_number()) {
            fail("expected a number at index " + std::to_string(i));
            return false;
        }
        out[i] = n[i].get<float>();
    }
    return true;
}

void JsonReader::value(glm::vec2& v) {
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

void JsonReader::value(Prefab& v) {
    if (node().is_null()) {
        v.name.clear();
        return;
    }
    if (!node().is_string()) {
        fail("expected the name of an object template");
        return;
    }
    v.name = node().get<std::string>();
    if (!v.name.empty() && !Resources::hasTemplate(v.name))
        fail("no object template named \"" + v.name + "\"");
}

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
        const int raw = n.get<int>();
        for (const auto& e : entries)
            if (e.value == raw) {
                v = raw;
                return;
            }
    }
    std::string names;
    for (const auto& e : entries) names += (names.empty() ? "" : ", ") + std::string(e.name);
    fail("expected one of " + names + ", got " + n.dump());
}

void JsonReader::objectRef(RefSlot slot) {
    const json& n = node();
    if (n.is_null() || (n.is_string() && n.get<std::string>().empty())) {
        slot.assign(nullptr);
        return;
    }
    if (!n.is_string()) {
        fail("expected the path of a scene object");
        return;
    }
    refs_.push_back({n.get<std::string>(), stack_.back().path, std::move(slot)});
}

std::size_t JsonReader::beginList(std::size_t) {
    if (!node().is_array()) {
        fail("expected a list");
        stack_.push_back({&node(), stack_.back().path, {}});
        return 0;
    }
    stack_.push_back({&node(), stack_.back().path, {}});
    return node().size();
}

void JsonReader::beginElement(std::size_t index) {
    const json& list = node();
    stack_.push_back({&list[index], stack_.back().path + "/" + std::to_string(index), {}});
}

void JsonReader::endElement() { stack_.pop_back(); }
void JsonReader::endList() { stack_.pop_back(); }

void JsonReader::beginRecord() {
    if (!node().is_object()) fail("expected an object with fields");
    stack_.push_back({&node(), stack_.back().path, {}});
}

void JsonReader::endRecord() {
    checkUnknownKeys();
    stack_.pop_back();
}

// ---- writer -------------------------------------------------------------------------------

JsonWriter::JsonWriter(std::function<std::string(GameObject*)> refName)
    : refName_(std::move(refName)) {}

bool JsonWriter::beginField(std::string_view name) {
    keys_.emplace_back(name);
    return true;
}

void JsonWriter::endField() { keys_.pop_back(); }

void JsonWriter::put(json v) {
    if (!stack_.empty() && stack_.back().is_array() && keys_.empty()) {
        stack_.back().push_back(std::move(v));
        return;
    }
    json& target = stack_.empty() ? root_ : stack_.back();
    if (target.is_array()) target.push_back(std::move(v));
    else if (!keys_.empty()) target[keys_.back()] = std::move(v);
}

void JsonWriter::enumValue(int& v, std::span<const EnumEntry> entries) {
    for (const auto& e : entries)
        if (e.value == v) {
            put(std::string(e.name));
            return;
        }
    put(v);
}

void JsonWriter::objectRef(RefSlot slot) {
    GameObject* target = slot.target();
    put(target ? json(refName_(target)) : json(nullptr));
}

std::size_t JsonWriter::beginList(std::size_t currentSize) {
    stack_.push_back(json::array());  // elements are pushed onto it
    return currentSize;
}

void JsonWriter::endList() {
    json done = std::move(stack_.back());
    stack_.pop_back();
    put(std::move(done));
}

void JsonWriter::beginRecord() {
    stack_.push_back(json::object());
}

void JsonWriter::endRecord() {
    json done = std::move(stack_.back());
    stack_.pop_back();
    put(std::move(done));
}

}  // namespace bb
