#pragma once
// A cross-promotion link record: the address it opens and the icon its button shows.
#include <string>

#include "scene/Reflect.h"

namespace bb {

struct UrlScriptable {
    /// An http or https address; anything else is refused when opened.
    std::string Url;
    /// Sprite name of the button's icon.
    std::string icon;

    void reflect(Reflector& r) {
        r.field("Url", Url);
        r.field("icon", icon);
    }
};

}  // namespace bb
