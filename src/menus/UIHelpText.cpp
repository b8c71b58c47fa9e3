/*
 * Gives the help line two independent ways to end: a timed sequence started in onBegin, and a
 * check each frame that destroys the object once the input type is not keyboard.
 */
#include "menus/UIHelpText.h"

#include "data/SceneLoader.h"
#include "base/MathUtilities.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "ui/RectTransform.h"

namespace bb {

void UIHelpText::onBegin() {
    if (!inputmanager) inputmanager = gameObject().scene().findObjectOfType<InputManager>(true);
    startSequence("hide", hide());
}

void UIHelpText::onFrame() {
    if (inputmanager && inputmanager->inputType != INPUTTYPE::KEYBOARD) destroy(&gameObject());
}

Sequence UIHelpText::hide() {
    co_await seconds(MenuDisplayTime);
    auto* rect = gameObject().getComponent<ui::RectTransform>();
    if (rect) {
        const glm::vec2 from = rect->anchoredPosition;
        const glm::vec2 to = from + glm::vec2(0, rect->size().y);
        for (float t = 0; t < 1;) {
            // A LerpTime of 0 or less completes the slide in one step instead of dividing by zero.
            // At 2 seconds, a frame of 0.02 seconds adds 0.01.
            t += LerpTime > 0 ? Time::deltaTime() / LerpTime : 1.0f;
            rect->anchoredPosition = {MathUtilities::CoSinLerp(from.x, to.x, t), MathUtilities::CoSinLerp(from.y, to.y, t)};
            co_await nextFrame();
        }
    }
    // Without the flag the object lives on at its shifted place, and onFrame can still destroy it.
    if (DestroyOnFinish) destroy(&gameObject());
}

void UIHelpText::reflect(Reflector& r) {
    r.field("MenuDisplayTime", MenuDisplayTime);
    r.field("LerpTime", LerpTime);
    r.field("inputmanager", inputmanager);
    r.field("DestroyOnFinish", DestroyOnFinish);
}

BB_COMPONENT(UIHelpText, "UIHelpText");

}  // namespace bb
