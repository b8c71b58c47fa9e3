/*
 * Runs the whole fade as one sequence, started in onBegin, that lowers the image's alpha once a
 * frame.
 */
#include "menus/UISpriteFade.h"

#include "data/SceneLoader.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

void UISpriteFade::onBegin() { startSequence("fade", fade()); }

Sequence UISpriteFade::fade() {
    co_await seconds(Delay);
    if (!image) image = gameObject().getComponent<ui::Image>();
    for (float alpha = 1; alpha > 0;) {
        if (image) image->color = Color{1, 1, 1, alpha};
        // A fadeTime of 0 or less takes off the full alpha in one step instead of dividing by
        // zero.
        alpha -= fadeTime > 0 ? Time::deltaTime() / fadeTime : 1.0f;
        co_await nextFrame();
    }
    // The loop ends without drawing an alpha of 0 or below, so the final zero is written here.
    if (image) image->color = Color{1, 1, 1, 0};
    if (destroyAtFadeEnd) destroy(&gameObject());
}

void UISpriteFade::reflect(Reflector& r) {
    r.field("Delay", Delay);
    r.field("fadeTime", fadeTime);
    r.field("destroyAtFadeEnd", destroyAtFadeEnd);
    r.field("image", image);
}

BB_COMPONENT(UISpriteFade, "UISpriteFade");

}  // namespace bb
