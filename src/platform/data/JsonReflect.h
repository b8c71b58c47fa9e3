#pragma once
// Reading component fields from JSON and writing them back, through the reflection visitor.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/Reflect.h"

namespace bb {

/// An object reference read from data, resolved once every object of the file exists.
struct PendingRef {
    std::string path;  ///< "Root/Child/…" within the file, or "@N" for an outside object
    std::string where; ///< file and JSON path, for errors
    RefSlot slot;
};

class JsonReader final : public Reflector {
public:
    /// `where` names the file and JSON path of `data` for error messages.
    JsonReader(const nlohmann::json& data, std::string where);

    bool reading() const override { return true; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::vector<PendingRef>& refs() { return refs_; }
    /// Reports keys of the current JSON object that no field consumed (call after reflect).
    void checkUnknownKeys(const std::set<std::string>& ignored = {});

    void value(bool& v) override;
    void value(int& v) override;
    void value(float& v) override;
    void value(double& v) override;
    void value(std::string& v) override;
    void value(glm::vec2& v) override;
    void value(glm::vec3& v) override;
    void value(glm::vec4& v) override;
    void value(glm::quat& v) override;
    void value(Color& v) override;
    void value(Prefab& v) override;
    void enumValue(int& v, std::span<const EnumEntry> entries) override;
    void objectRef(RefSlot slot) override;
    std::size_t beginList(std::size_t currentSize) override;
    void beginElement(std::size_t index) override;
    void endElement() override;
    void endList() override;
    void beginRecord() override;
    void endRecord() override;

protected:
    bool beginField(std::string_view name) override;
    void endField() override;

private:
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::set<std::string> used;
    };
    const nlohmann::json& node() const { return *stack_.back().node; }
    void fail(const std::string& problem);
    template <int N>
    bool numbers(float (&out)[N], int minCount);

    std::string file_;
    std::vector<Frame> stack_;
    std::vector<std::string> errors_;
    std::vector<PendingRef> refs_;
};

class JsonWriter final : public Reflector {
public:
    /// Object references are written with refName (a path, "@N" or "" for none).
    explicit JsonWriter(std::function<std::string(GameObject*)> refName);

    bool reading() const override { return false; }
    nlohmann::json& result() { return root_; }

    void value(bool& v) override { put(v); }
    void value(int& v) override { put(v); }
    void value(float& v) override { put(v); }
    void value(double& v) override { put(v); }
    void value(std::string& v) override { put(v); }
    void value(glm::vec2& v) override { put(nlohmann::json{v.x, v.y}); }
    void value(glm::vec3& v) override { put(nlohmann::json{v.x, v.y, v.z}); }
    void value(glm::vec4& v) override { put(nlohmann::json{v.x, v.y, v.z, v.w}); }
    void value(glm::quat& v) override { put(nlohmann::json{v.x, v.y, v.z, v.w}); }
    void value(Color& v) override { put(nlohmann::json{v.r, v.g, v.b, v.a}); }
    void value(Prefab& v) override { put(v.name); }
    void enumValue(int& v, std::span<const EnumEntry> entries) override;
    void objectRef(RefSlot slot) override;
    std::size_t beginList(std::size_t currentSize) override;
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override;
    void beginRecord() override;
    void endRecord() override;

protected:
    bool beginField(std::string_view name) override;
    void endField() override;

private:
    void put(nlohmann::json v);
    std::function<std::string(GameObject*)> refName_;
    nlohmann::json root_ = nlohmann::json::object();
    std::vector<nlohmann::json> stack_;
    std::vector<std::string> keys_;
};

}  // namespace bb
