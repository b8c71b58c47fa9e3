/*
 * Checks the label late in each frame and wraps its text when it differs from the component's last
 * output.
 */
#include "menus/UITextWrap.h"

#include <sstream>

#include "scene/GameObject.h"
#include "ui/Text.h"

namespace bb {

std::string UITextWrap::wrap(std::string_view text, int maxLineLength) {
    std::istringstream words{std::string(text)};
    std::string out, line, word;
    while (words >> word) {
        // With a limit of 10, "hello" and "world" need 5 + 1 + 5 = 11, so the line breaks between
        // them. The test for an empty line lets an overlong word through without a blank line
        // before it.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > maxLineLength) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void UITextWrap::onLateFrame() {
    auto* label = gameObject().getComponent<ui::Text>();
    // Comparing with the last output keeps the component from wrapping its own result again.
    if (!label || label->text == wrapped_) return;
    wrapped_ = wrap(label->text, maxLineLength);
    label->text = wrapped_;
}

void UITextWrap::reflect(Reflector& r) { r.field("maxLineLength", maxLineLength); }

BB_COMPONENT(UITextWrap, "UITextWrap");

}  // namespace bb
