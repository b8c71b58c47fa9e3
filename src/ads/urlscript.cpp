/*
 * Copies the link record's icon onto the object's image at start and passes its address to the
 * device on a press.
 */
#include "ads/urlscript.h"

#include "device/Device.h"
#include "scene/GameObject.h"
#include "ui/Image.h"

namespace bb {

BB_COMPONENT(urlscript);

template <class T>
void urlscript::describe(TypeBuilder<T>& t) {
    t.op("openurl", &urlscript::openurl);
}

void urlscript::reflect(Reflector& r) { r.field("Urllist", Urllist); }

void urlscript::onBegin() {
    // Without an Image or an icon name, the button keeps the sprite it already has.
    if (auto* image = gameObject().getComponent<ui::Image>(); image && !Urllist.icon.empty())
        image->sprite = Urllist.icon;
}

void urlscript::openurl() { device::openUrl(Urllist.Url); }

}  // namespace bb
