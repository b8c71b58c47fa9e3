#pragma once
// Reflection of component fields and operations. Every component type registers itself
// once (BB_COMPONENT) and lists its fields in reflect(); the same visitor serves loading
// from JSON, copying objects, UI bindings and debug dumps. Operations registered in
// describe() are what named messages, delayed calls by name, animation events and UI
// button bindings reach.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/Ref.h"

namespace bb {

class Component;
class GameObject;

/// An RGBA colour, 0..1 per channel. In JSON: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    glm::vec4 vec() const { return {r, g, b, a}; }
};

/// A reference to an object template under content/templates, by name.
struct Prefab {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Prefab&) const = default;
};

/// One name of an enumeration with its stored value.
struct EnumEntry {
    std::string_view name;
    int value;
};

/// The name of a stored value among an enumeration's entries (log lines, debug text); "?"
/// for a value that has none.
const char* enumName(std::span<const EnumEntry> entries, int value);

/// The argument of a named operation: none, a number or a text.
struct Arg {
    enum class Kind { None, Number, Text };
    Kind kind = Kind::None;
    float number = 0;
    std::string text;

    Arg() = default;
    Arg(float n) : kind(Kind::Number), number(n) {}
    Arg(int n) : kind(Kind::Number), number(static_cast<float>(n)) {}
    Arg(double n) : kind(Kind::Number), number(static_cast<float>(n)) {}
    Arg(std::string t) : kind(Kind::Text), text(std::move(t)) {}
    Arg(const char* t) : kind(Kind::Text), text(t) {}
};

/// How an object reference field is resolved once every object of a file exists.
struct RefSlot {
    std::function<bool(GameObject*)> assign;  ///< false: the object lacks the component
    std::function<GameObject*()> target;      ///< the referenced object, for writing
};

class Reflector {
public:
    virtual ~Reflector() = default;

    /// Visit a named field. Readers skip fields the data does not hold.
    template <class T>
    void field(std::string_view name, T& value);

    // What a field can be. Readers write into the value; writers read it.
    virtual void value(bool& v) = 0;
    virtual void value(int& v) = 0;
    virtual void value(float& v) = 0;
    virtual void value(double& v) = 0;
    virtual void value(std::string& v) = 0;
    virtual void value(glm::vec2& v) = 0;
    virtual void value(glm::vec3& v) = 0;
    virtual void value(glm::vec4& v) = 0;
    virtual void value(glm::quat& v) = 0;  ///< Euler degrees in data
    virtual void value(Color& v) = 0;
    virtual void value(Prefab& v) = 0;
    virtual void enumValue(int& v, std::span<const EnumEntry> entries) = 0;
    virtual void objectRef(RefSlot slot) = 0;

    /// Lists: the reader returns the data's length, the writer the current one.
    virtual std::size_t beginList(std::size_t currentSize) = 0;
    virtual void beginElement(std::size_t index) = 0;
    virtual void endElement() = 0;
    virtual void endList() = 0;
    virtual void beginRecord() = 0;
    virtual void endRecord() = 0;

    virtual bool reading() const = 0;

protected:
    virtual bool beginField(std::string_view name) = 0;
    virtual void endField() = 0;
};

// visit(): one overload per kind of field. Records are types with a reflect(Reflector&) member.
inline void visit(Reflector& r, bool& v) { r.value(v); }
inline void visit(Reflector& r, int& v) { r.value(v); }
inline void visit(Reflector& r, float& v) { r.value(v); }
inline void visit(Reflector& r, double& v) { r.value(v); }
inline void visit(Reflector& r, std::string& v) { r.value(v); }
inline void visit(Reflector& r, glm::vec2& v) { r.value(v); }
inline void visit(Reflector& r, glm::vec3& v) { r.value(v); }
inline void visit(Reflector& r, glm::vec4& v) { r.value(v); }
inline void visit(Reflector& r, glm::quat& v) { r.value(v); }
inline void visit(Reflector& r, Color& v) { r.value(v); }
inline void visit(Reflector& r, Prefab& v) { r.value(v); }

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { enumEntries(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

template <ReflectedEnum E>
void visit(Reflector& r, E& v) {
    int raw = static_cast<int>(v);
    r.enumValue(raw, enumEntries(E{}));
    v = static_cast<E>(raw);
}

template <class T>
concept ReflectedRecord = requires(T t, Reflector& r) { t.reflect(r); };

template <ReflectedRecord T>
    requires(!std::is_base_of_v<Component, T>)
void visit(Reflector& r, T& v) {
    r.beginRecord();
    v.reflect(r);
    r.endRecord();
}

template <class T>
void visit(Reflector& r, std::vector<T>& list);
template <class T>
void visit(Reflector& r, std::shared_ptr<T>& shared);
template <class T>
void visit(Reflector& r, Ref<T>& ref);

template <class T>
void visit(Reflector& r, std::vector<T>& list) {
    const std::size_t n = r.beginList(list.size());
    if (r.reading()) list.resize(n);
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        r.beginElement(i);
        visit(r, list[i]);
        r.endElement();
    }
    r.endList();
}

/// Shared records (an attack record held by several owners) are created when read.
template <class T>
void visit(Reflector& r, std::shared_ptr<T>& shared) {
    if (!shared) shared = std::make_shared<T>();
    visit(r, *shared);
}

template <class T>
void Reflector::field(std::string_view name, T& v) {
    if (beginField(name)) {
        visit(*this, v);
        endField();
    }
}

/// Everything the engine knows of one component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::unordered_map<std::string, std::function<void(Component&, const Arg&)>> ops;

    /// The operation of that name, or null.
    const std::function<void(Component&, const Arg&)>* op(std::string_view opName) const;
};

class TypeRegistry {
public:
    static TypeInfo& add(const std::string& name, std::type_index type);
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    static std::vector<std::string> names();
};

/// Collects the operations of a component type T.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C>
    void op(const std::string& name, void (C::*fn)()) {
        info_.ops[name] = [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); };
    }
    template <class C>
    void op(const std::string& name, void (C::*fn)(float)) {
        info_.ops[name] = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.number); };
    }
    template <class C>
    void op(const std::string& name, void (C::*fn)(int)) {
        info_.ops[name] = [fn](Component& c, const Arg& a) {
            (static_cast<T&>(c).*fn)(static_cast<int>(a.number));
        };
    }
    template <class C>
    void op(const std::string& name, void (C::*fn)(bool)) {
        info_.ops[name] = [fn](Component& c, const Arg& a) {
            (static_cast<T&>(c).*fn)(a.number != 0 || a.text == "true");
        };
    }
    template <class C>
    void op(const std::string& name, void (C::*fn)(const std::string&)) {
        info_.ops[name] = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.text); };
    }
    template <class C>
    void op(const std::string& name, void (C::*fn)(std::string)) {
        info_.ops[name] = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.text); };
    }
    /// Any other shape: the handler gets the raw argument.
    void op(const std::string& name, std::function<void(T&, const Arg&)> fn) {
        info_.ops[name] = [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); };
    }

private:
    TypeInfo& info_;
};

template <class T>
bool registerComponent(const char* name) {
    TypeInfo& info = TypeRegistry::add(name, typeid(T));
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
    if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
        TypeBuilder<T> builder(info);
        T::describe(builder);
    }
    return true;
}

}  // namespace bb

/// Registers the component class T under the type name that content files use (`"type"` in a
/// scene or template). Put it in the type's .cpp file: BB_COMPONENT(GameManager, "GameMangaer").
#define BB_COMPONENT(T, contentName) \
    [[maybe_unused]] static const bool bb_registered_##T = ::bb::registerComponent<T>(contentName)
