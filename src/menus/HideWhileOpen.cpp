/*
 * Each late frame derives one flag from the watched objects and brings the others in line with it.
 */
#include "menus/HideWhileOpen.h"

namespace bb {

void HideWhileOpen::onLateFrame() {
    bool isOpen = false;
    for (const Ref<GameObject>& o : open) isOpen = isOpen || (o && o->activeInHierarchy());
    // Equal values mean the object is in the wrong state, so setActive() is called just for a
    // change.
    for (const Ref<GameObject>& o : hidden)
        if (o && o->activeSelf() == isOpen) o->setActive(!isOpen);
}

void HideWhileOpen::reflect(Reflector& r) {
    r.field("open", open);
    r.field("hidden", hidden);
}

BB_COMPONENT(HideWhileOpen, "HideWhileOpen");

}  // namespace bb
