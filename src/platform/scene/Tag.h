#pragma once
// The tag of a scene object: a text, compared and assigned as one. Every change of any tag is
// counted, so that the scene can keep its objects indexed by tag and notice when the index is
// out of date without reading every object's tag again.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace bb {

class Tag {
public:
    Tag() = default;
    Tag(const char* text) : text_(text) {}
    Tag(std::string text) : text_(std::move(text)) {}
    Tag(const Tag&) = default;

    Tag& operator=(std::string_view text) {
        if (text_ != text) {
            text_ = text;
            ++changes_;
        }
        return *this;
    }
    Tag& operator=(const char* text) { return *this = std::string_view(text); }
    Tag& operator=(const std::string& text) { return *this = std::string_view(text); }
    Tag& operator=(const Tag& other) { return *this = std::string_view(other.text_); }

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    bool empty() const { return text_.empty(); }

    friend bool operator==(const Tag& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.text_ == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return a.text_ == b; }
    friend bool operator==(const Tag& a, const Tag& b) { return a.text_ == b.text_; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.text_; }

    /// How many times any tag has changed since the program started.
    static std::uint64_t changes() { return changes_; }

private:
    std::string text_;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace bb
