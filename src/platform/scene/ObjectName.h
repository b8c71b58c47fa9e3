#pragma once
// The name of a scene object: a text, read like a std::string and assigned as a whole. Every
// change is reported to the object's scene, which keeps its objects indexed by name (finding a
// control or an object by name then costs the few objects of that name, not a walk of the
// scene), so the text cannot be edited in place: assign the new name.
#include <compare>
#include <ostream>
#include <string>
#include <string_view>

namespace bb {

class GameObject;

class ObjectName {
public:
    ObjectName() = default;
    ObjectName(const char* text) : text_(text) {}
    ObjectName(std::string text) : text_(std::move(text)) {}
    ObjectName(std::string_view text) : text_(text) {}
    /// A copy is a plain name of no object.
    ObjectName(const ObjectName& other) : text_(other.text_) {}

    ObjectName& operator=(std::string_view text) {
        if (text_ != text) {
            std::string old(std::move(text_));
            text_ = text;
            changed(old);
        }
        return *this;
    }
    ObjectName& operator=(const char* text) { return *this = std::string_view(text); }
    ObjectName& operator=(const std::string& text) { return *this = std::string_view(text); }
    ObjectName& operator=(const ObjectName& other) { return *this = std::string_view(other.text_); }
    ObjectName& operator+=(std::string_view more) { return *this = text_ + std::string(more); }

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }

    // The reading side of std::string.
    const char* c_str() const { return text_.c_str(); }
    const char* data() const { return text_.data(); }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    std::size_t length() const { return text_.size(); }
    char operator[](std::size_t i) const { return text_[i]; }
    auto begin() const { return text_.begin(); }
    auto end() const { return text_.end(); }
    std::size_t find(std::string_view s, std::size_t from = 0) const { return text_.find(s, from); }
    std::size_t find(char c, std::size_t from = 0) const { return text_.find(c, from); }
    std::size_t rfind(std::string_view s, std::size_t from = std::string::npos) const { return text_.rfind(s, from); }
    std::size_t rfind(char c, std::size_t from = std::string::npos) const { return text_.rfind(c, from); }
    std::string substr(std::size_t from = 0, std::size_t count = std::string::npos) const {
        return text_.substr(from, count);
    }
    bool starts_with(std::string_view s) const { return text_.starts_with(s); }
    bool ends_with(std::string_view s) const { return text_.ends_with(s); }
    int compare(std::string_view s) const { return text_.compare(s); }

    friend bool operator==(const ObjectName& a, const ObjectName& b) { return a.text_ == b.text_; }
    friend bool operator==(const ObjectName& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const ObjectName& a, const char* b) { return a.text_ == b; }
    friend bool operator==(const ObjectName& a, const std::string& b) { return a.text_ == b; }
    friend std::strong_ordering operator<=>(const ObjectName& a, const ObjectName& b) { return a.text_ <=> b.text_; }
    friend std::strong_ordering operator<=>(const ObjectName& a, std::string_view b) {
        return std::string_view(a.text_) <=> b;
    }
    friend std::strong_ordering operator<=>(const ObjectName& a, const char* b) {
        return std::string_view(a.text_) <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const ObjectName& a, const std::string& b) { return a.text_ <=> b; }

    friend std::string operator+(const ObjectName& a, std::string_view b) { return a.text_ + std::string(b); }
    friend std::string operator+(const ObjectName& a, const char* b) { return a.text_ + b; }
    friend std::string operator+(const ObjectName& a, const std::string& b) { return a.text_ + b; }
    friend std::string operator+(const ObjectName& a, char b) { return a.text_ + b; }
    friend std::string operator+(const ObjectName& a, const ObjectName& b) { return a.text_ + b.text_; }
    friend std::string operator+(std::string_view a, const ObjectName& b) { return std::string(a) + b.text_; }
    friend std::string operator+(const char* a, const ObjectName& b) { return a + b.text_; }
    friend std::string operator+(const std::string& a, const ObjectName& b) { return a + b.text_; }
    friend std::string operator+(std::string&& a, const ObjectName& b) { return std::move(a) + b.text_; }
    friend std::string operator+(char a, const ObjectName& b) { return a + b.text_; }
    friend std::ostream& operator<<(std::ostream& out, const ObjectName& n) { return out << n.text_; }

private:
    friend class GameObject;
    void changed(const std::string& old);  // tells the owner's scene

    std::string text_;
    GameObject* owner_ = nullptr;  ///< the object named, or none for a plain copy
};

}  // namespace bb
