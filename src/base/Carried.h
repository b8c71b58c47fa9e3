#pragma once
// The game's values that live across scenes and fights: what the menus picked, what the last
// fight left behind, the one-per-scene instances by which components find each other, and the
// class-wide events. Each is declared once, where it belongs, as a Carried, CarriedList,
// SceneInstance or CarriedEvent, and declaring it registers it: the reset to a fresh program's
// values and a replay's record of where its fight began go over the registry, so neither can
// leave one out.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Reflect.h"

namespace bb {

/// One registered value, known by its name (a recorded value's name is its key in a replay).
class CarriedEntry {
public:
    explicit CarriedEntry(const char* name);
    CarriedEntry(const CarriedEntry&) = delete;
    CarriedEntry& operator=(const CarriedEntry&) = delete;
    virtual ~CarriedEntry();

    const char* name() const { return name_; }
    /// Back to its declared value.
    virtual void reset() = 0;
    /// Whether a replay records it (scene instances and events are not: a scene brings them).
    virtual bool recorded() const { return false; }
    virtual nlohmann::json save() const { return nullptr; }
    /// False and `problem` when `j` is not a value of this kind.
    virtual bool load(const nlohmann::json& j, std::string& problem);
    /// Sets a value other than the declared one (for the tests of the registry); a value that
    /// refers to a component gets one made on `scratch`.
    virtual void change(GameObject& scratch) = 0;
    /// Whether it holds its declared value.
    virtual bool atStart() const = 0;

private:
    const char* name_;
};

/// Every registered value, in the order the program made them.
std::vector<CarriedEntry*>& carriedEntries();

/// Everything at its declared value: at the start of each run, and before each test.
void resetCarried();
/// The recorded values as they are now, by name.
nlohmann::json snapshotCarried();
/// Whether `j` is a record restoreCarried takes; false and `problem` as it gives them.
bool checkCarried(const nlohmann::json& j, std::string& problem);
/// The recorded values at their declared value, as a fresh program has them (the scene's
/// instances and events stay).
void resetRecordedCarried();
/// Puts recorded values back. False and `problem` ("/enemyList: …") when one is missing or of
/// the wrong kind; nothing is changed then.
bool restoreCarried(const nlohmann::json& j, std::string& problem);

namespace carried_detail {
template <class T>
struct Codec;  // save/load/change of one kind of value
template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}
template <class T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value();
}
}

/// A value that outlives scenes: reads and writes as a T. A number, a flag or a list of refs
/// (recorded as its length: the entries of a gone scene read as empty).
template <class T>
class Carried final : public CarriedEntry {
public:
    Carried(const char* name, T initial) : CarriedEntry(name), value_(initial), initial_(std::move(initial)) {}

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    Carried& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    Carried& operator=(const Carried& other) {
        value_ = other.value_;
        return *this;
    }
    T& get() { return value_; }
    const T& get() const { return value_; }
    /// Reaches into the value; a held ref or pointer is followed to its target.
    decltype(auto) operator->() {
        if constexpr (requires { value_.operator->(); } || std::is_pointer_v<T>) return (value_);
        else return &value_;
    }
    decltype(auto) operator->() const {
        if constexpr (requires { value_.operator->(); } || std::is_pointer_v<T>) return (value_);
        else return &value_;
    }
    explicit operator bool() const
        requires std::is_class_v<T> && std::is_constructible_v<bool, const T&>
    {
        return static_cast<bool>(value_);
    }
    template <class U>
    Carried& operator+=(const U& d) {
        value_ += d;
        return *this;
    }
    template <class U>
    Carried& operator-=(const U& d) {
        value_ -= d;
        return *this;
    }
    Carried& operator++() {
        ++value_;
        return *this;
    }
    Carried& operator--() {
        --value_;
        return *this;
    }

    void reset() override { value_ = initial_; }
    bool recorded() const override { return carried_detail::Codec<T>::recorded; }
    nlohmann::json save() const override { return carried_detail::Codec<T>::save(value_); }
    bool load(const nlohmann::json& j, std::string& problem) override {
        return carried_detail::Codec<T>::load(j, value_, problem);
    }
    void change(GameObject& scratch) override { carried_detail::Codec<T>::change(value_, scratch); }
    bool atStart() const override { return carried_detail::same(value_, initial_); }

private:
    T value_;
    T initial_;
};

/// A list that outlives scenes: a std::vector in every use. A list of refs is recorded as its
/// length (the entries of a gone scene read as empty); any other list is not recorded.
template <class U>
class CarriedList final : public CarriedEntry, public std::vector<U> {
public:
    explicit CarriedList(const char* name) : CarriedEntry(name) {}
    using std::vector<U>::operator=;
    CarriedList& operator=(const CarriedList& other) {
        std::vector<U>::operator=(other);
        return *this;
    }

    void reset() override { this->clear(); }
    bool recorded() const override { return carried_detail::Codec<std::vector<U>>::recorded; }
    nlohmann::json save() const override { return carried_detail::Codec<std::vector<U>>::save(*this); }
    bool load(const nlohmann::json& j, std::string& problem) override {
        return carried_detail::Codec<std::vector<U>>::load(j, *this, problem);
    }
    void change(GameObject& scratch) override { carried_detail::Codec<std::vector<U>>::change(*this, scratch); }
    bool atStart() const override { return this->empty(); }
};

/// The one component of a kind in the loaded scene that others find it by; empty at start.
template <class T>
class SceneInstance final : public CarriedEntry {
public:
    explicit SceneInstance(const char* name) : CarriedEntry(name) {}
    SceneInstance& operator=(T* p) {
        ptr_ = p;
        return *this;
    }
    operator T*() const { return ptr_; }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    void reset() override { ptr_ = nullptr; }
    void change(GameObject&) override { ptr_ = reinterpret_cast<T*>(alignof(T) * 16); }
    bool atStart() const override { return ptr_ == nullptr; }

private:
    T* ptr_ = nullptr;
};

/// A class-wide event whose listeners are a scene's components: forgotten with them.
template <class E>
class CarriedEvent final : public CarriedEntry, public E {
public:
    explicit CarriedEvent(const char* name) : CarriedEntry(name) {}
    void reset() override { E::clear(); }
    void change(GameObject&) override {
        E::subscribe([](auto&&...) {});
    }
    bool atStart() const override { return E::listenerCount() == 0; }
};

namespace carried_detail {

bool loadNumber(const nlohmann::json& j, double& out, std::string& problem);

template <class T>
struct Codec {
    static constexpr bool recorded = std::is_arithmetic_v<T>;
    static nlohmann::json save(const T& v) {
        if constexpr (std::is_arithmetic_v<T>) return v;
        else return nullptr;
    }
    static bool load(const nlohmann::json& j, T& v, std::string& problem) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) {
                problem = "not true or false";
                return false;
            }
            v = j.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer() || j.get<long long>() < -100000 || j.get<long long>() > 100000) {
                problem = "not a whole number from -100000 to 100000";
                return false;
            }
            v = static_cast<T>(j.get<long long>());
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            double d = 0;
            if (!loadNumber(j, d, problem)) return false;
            v = static_cast<T>(d);
            return true;
        } else {
            (void)j, (void)v, (void)problem;
            return true;
        }
    }
    static void change(T& v, GameObject&) {
        if constexpr (std::is_same_v<T, bool>) v = !v;
        else v = static_cast<T>(v + 7);
    }
};

/// A template picked in the menus: recorded by its name.
template <>
struct Codec<Prefab> {
    static constexpr bool recorded = true;
    static nlohmann::json save(const Prefab& v) { return v.name; }
    static bool load(const nlohmann::json& j, Prefab& v, std::string& problem) {
        if (!j.is_string() || j.get_ref<const std::string&>().size() > 200) {
            problem = "not a template name";
            return false;
        }
        v.name = j.get<std::string>();
        return true;
    }
    static void change(Prefab& v, GameObject&) { v.name += "Changed"; }
};

/// A list of refs is recorded as its length.
template <class U>
struct Codec<std::vector<Ref<U>>> {
    static constexpr bool recorded = true;
    static nlohmann::json save(const std::vector<Ref<U>>& v) { return v.size(); }
    static bool load(const nlohmann::json& j, std::vector<Ref<U>>& v, std::string& problem) {
        if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 100000) {
            problem = "missing or not a count";
            return false;
        }
        v.assign(static_cast<std::size_t>(j.get<long long>()), Ref<U>());
        return true;
    }
    static void change(std::vector<Ref<U>>& v, GameObject&) { v.resize(v.size() + 3); }
};

/// Any other list (such as the level list the menus build) is not recorded: the menus make it
/// again before a fight.
template <class U>
struct Codec<std::vector<U>> {
    static constexpr bool recorded = false;
    static nlohmann::json save(const std::vector<U>&) { return nullptr; }
    static bool load(const nlohmann::json&, std::vector<U>&, std::string&) { return true; }
    static void change(std::vector<U>& v, GameObject&) { v.emplace_back(); }
};

/// Content loaded once and kept (such as the shops' tables): not recorded; forgotten on reset.
template <class U>
struct Codec<std::optional<U>> {
    static constexpr bool recorded = false;
    static nlohmann::json save(const std::optional<U>&) { return nullptr; }
    static bool load(const nlohmann::json&, std::optional<U>&, std::string&) { return true; }
    static void change(std::optional<U>& v, GameObject&) { v.emplace(); }
};

/// A component kept across scenes (such as the persistent audio player): not recorded.
template <class U>
struct Codec<Ref<U>> {
    static constexpr bool recorded = false;
    static nlohmann::json save(const Ref<U>&) { return nullptr; }
    static bool load(const nlohmann::json&, Ref<U>&, std::string&) { return true; }
    static void change(Ref<U>& v, GameObject& scratch) { v = scratch.addComponent<U>(); }
};

}  // namespace carried_detail

}  // namespace bb
