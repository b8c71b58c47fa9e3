/*
 * Puts a link record's icon on the object's own image and hands the record's address to the device
 * when openurl arrives.
 */
#include "economy/UrlOpener.h"

#include "device/Device.h"
#include "scene/GameObject.h"
#include "ui/Image.h"

namespace bb {

BB_COMPONENT(UrlOpener, "urlscript");

template <class T>
void UrlOpener::describe(TypeBuilder<T>& t) {
    t.op("openurl", &UrlOpener::openurl);
}

void UrlOpener::reflect(Reflector& r) { r.field("Urllist", Urllist); }

void UrlOpener::onBegin() {
    // An empty icon name leaves the image's sprite unchanged.
    if (auto* image = gameObject().getComponent<ui::Image>(); image && !Urllist.icon.empty())
        image->sprite = Urllist.icon;
}

void UrlOpener::openurl() { device::openUrl(Urllist.Url); }

}  // namespace bb
