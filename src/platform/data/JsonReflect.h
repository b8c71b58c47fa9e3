#pragma once
// data/: content on disk: the one JSON reader, packaged resources, settings, scene files and
// templates, and scene loading. Uses scene/.
//
// Reading outside JSON (content files, options) and writing component fields back. Every
// loader reads through JsonReader, so every problem reads "file: /json/pointer: problem".
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/Reflect.h"

namespace bb {

/// Bounds of a number read from outside data, both included.
struct Range {
    double min;
    double max;
};

/// The JSON pointer of a member or an element under `parent` ("/a" and "b/c" give "/a/b~1c").
std::string jsonPointer(std::string_view parent, std::string_view key);
std::string jsonPointer(std::string_view parent, std::size_t index);

/// Parses JSON text (comments allowed). Never throws: on failure nullopt and `error` reads
/// "file: /: not valid JSON: …" (too big a number included).
std::optional<nlohmann::json> parseJson(std::string_view text, const std::string& file, std::string* error);
/// Reads and parses a file; a file that cannot be read is "path: cannot be read" (a folder
/// too: "path: cannot be read: it is a folder").
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string* error);
/// The whole of a file as it is, for the readers of other layouts (JSON lines); the same
/// errors as readJsonFile.
std::optional<std::string> readTextFile(const std::string& path, std::string* error);

/// An object reference read from data, resolved once every object of the file exists.
struct PendingRef {
    std::string path;  ///< "Root/Child/…" within the file, or "@N" for an outside object
    std::string where; ///< file and JSON path, for errors
    RefSlot slot;
};

/// Reads typed values from JSON, keeping the JSON pointer of where it is, and collects every
/// problem as "file: /pointer: problem". Component fields come through reflect(); loaders
/// of other formats walk the data with at(), object(), members() and elements().
class JsonReader final : public Reflector {
public:
    /// `where` names the file, with the pointer of `data` in it after ": " when `data` is a
    /// part of the file ("street.json", "scene.json: /objects/2").
    JsonReader(const nlohmann::json& data, std::string where);

    bool reading() const override { return true; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::size_t errorCount() const { return errors_.size(); }
    bool ok() const { return errors_.empty(); }
    std::vector<PendingRef>& refs() { return refs_; }
    /// Reports keys of the current JSON object that no field consumed (call after reflect).
    void checkUnknownKeys(const std::set<std::string>& ignored = {});

    /// The node the reader is at, and its place as "file: /pointer".
    const nlohmann::json& node() const { return *stack_.back().node; }
    std::string where() const;
    std::string where(std::string_view key) const;
    /// A problem at the current node, or at one of its members.
    void fail(const std::string& problem);
    void fail(std::string_view key, const std::string& problem);
    /// A problem found outside this walk and already worded "file: /pointer: problem" (one
    /// of a file this one includes, of a reference resolved later); it counts as this reader's.
    void addError(std::string line);

    /// The file's "version" must be there and be `expected`.
    bool version(int expected);

    using Reflector::field;
    /// Optional fields whose numbers must lie in the range.
    void field(std::string_view name, int& v, Range range);
    void field(std::string_view name, long long& v, Range range);
    void field(std::string_view name, float& v, Range range);
    void field(std::string_view name, double& v, Range range);
    /// A field the data must hold ("missing" otherwise); true when it was read without a problem.
    template <class T>
    bool require(std::string_view name, T& v);
    template <class T>
    bool require(std::string_view name, T& v, Range range);
    bool has(std::string_view name) const;

    /// Reads the current node; true without a problem.
    template <class T>
    bool read(T& v);
    bool read(int& v, Range range);
    bool read(long long& v, Range range);
    bool read(float& v, Range range);
    bool read(double& v, Range range);
    /// A problem unless the current node is an object / a list.
    bool expectObject();
    bool expectList();

    /// Calls fn() with the reader at the member; false when there is none.
    template <class F>
    bool at(std::string_view name, F&& fn);
    /// Calls fn() at a member that must be an object, then reports its unknown keys.
    template <class F>
    bool object(std::string_view name, F&& fn);
    /// Calls fn(index) at each element of a member that must be a list.
    template <class F>
    bool list(std::string_view name, F&& fn);
    /// Calls fn(key) at each member of the current object (all of them count as known).
    template <class F>
    void members(F&& fn);
    /// Calls fn(index) at each element of the current list.
    template <class F>
    void elements(F&& fn);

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
    bool whole(double& out, Range range);
    bool number(double& out, Range range, bool asFloat);
    bool inRange(double v, Range range, bool asFloat);
    template <int N>
    bool numbers(float (&out)[N], int minCount);

    std::string file_;
    std::vector<Frame> stack_;
    std::vector<std::string> errors_;
    std::vector<PendingRef> refs_;
};

template <class T>
bool JsonReader::read(T& v) {
    const std::size_t before = errors_.size();
    visit(*this, v);
    return errors_.size() == before;
}

template <class F>
bool JsonReader::at(std::string_view name, F&& fn) {
    if (!beginField(name)) return false;
    fn();
    endField();
    return true;
}

template <class F>
bool JsonReader::object(std::string_view name, F&& fn) {
    return at(name, [&] {
        if (!expectObject()) return;
        fn();
        checkUnknownKeys();
    });
}

template <class F>
bool JsonReader::list(std::string_view name, F&& fn) {
    return at(name, [&] { elements(fn); });
}

template <class F>
void JsonReader::members(F&& fn) {
    if (!node().is_object()) return;
    for (auto it = node().begin(); it != node().end(); ++it) {
        const std::string key = it.key();
        stack_.back().used.insert(key);
        stack_.push_back({&it.value(), jsonPointer(stack_.back().path, key), {}});
        fn(key);
        stack_.pop_back();
    }
}

template <class F>
void JsonReader::elements(F&& fn) {
    if (!expectList()) return;
    const nlohmann::json& list = node();
    for (std::size_t i = 0; i < list.size(); ++i) {
        beginElement(i);
        fn(i);
        endElement();
    }
}

template <class T>
bool JsonReader::require(std::string_view name, T& v) {
    bool good = false;
    if (!at(name, [&] { good = read(v); })) fail(name, "missing");
    return good;
}

template <class T>
bool JsonReader::require(std::string_view name, T& v, Range range) {
    bool good = false;
    if (!at(name, [&] { good = read(v, range); })) fail(name, "missing");
    return good;
}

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
