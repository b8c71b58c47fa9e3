/*
 * Puts a text on screen and takes it down after showSeconds of real time, or earlier when Hide is
 * called from outside.
 */
#include "menus/MenuNotice.h"

#include "log/Log.h"
#include "scene/GameObject.h"

namespace bb {

void MenuNotice::describe(TypeBuilder<MenuNotice>& t) {
    t.op("Show", &MenuNotice::Show);
    t.op("Hide", &MenuNotice::Hide);
}

void MenuNotice::Show(const std::string& text) {
    // The text goes in before the object is activated, so the notice does not appear with its
    // previous words.
    if (message) message->text = text;
    log::info("Notice: ", text);
    gameObject().setActive(true);
    // Waits in real time: the menu may stand with time stopped.
    startSequence("hide", hideLater());
}

void MenuNotice::Hide() { gameObject().setActive(false); }

Sequence MenuNotice::hideLater() {
    co_await realSeconds(showSeconds);
    Hide();
}

void MenuNotice::reflect(Reflector& r) {
    r.field("message", message);
    r.field("showSeconds", showSeconds);
}

BB_COMPONENT(MenuNotice, "MenuNotice");

}  // namespace bb
