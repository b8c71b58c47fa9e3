#pragma once
// Breaks the text of the label on its object into lines of at most maxLineLength characters at
// spaces, whenever the text changes (the UI's labels do not wrap by themselves). Words longer
// than a line keep a line of their own.
#include <string>
#include <string_view>

#include "scene/Component.h"
#include "scene/Reflect.h"

namespace bb {

class UITextWrap : public Component {
public:
    int maxLineLength = 40;  ///< characters per line

    void onLateFrame() override;
    void reflect(Reflector& r) override;

    /// The text with its spaces (and line breaks) rearranged into lines.
    static std::string wrap(std::string_view text, int maxLineLength);

private:
    std::string wrapped_;  ///< what this component wrote last
};

}  // namespace bb
