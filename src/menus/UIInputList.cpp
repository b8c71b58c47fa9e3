/*
 * Turns input presses into a row of icon objects, built as children of this one. OnInputEvent
 * filters the presses, and AddIcon creates the icon, trims the row and lays it out again. The
 * child order is the only record of age, oldest first, so both the trimming and the positions
 * depend on it. Each icon also carries a UISpriteFade that removes it without help from the list.
 */
#include "menus/UIInputList.h"

#include <vector>

#include "data/SceneLoader.h"
#include "menus/UISpriteFade.h"
#include "render/Sprite.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace bb {

namespace {
constexpr float kIconSize = 56;  ///< canvas units, with its spacing

// Leaves out children already marked destroyed but still attached, which would otherwise count
// towards the limit and take up a place in the row.
std::vector<GameObject*> liveIcons(GameObject& list) {
    std::vector<GameObject*> icons;
    for (std::size_t i = 0; i < list.transform().childCount(); ++i) {
        GameObject& icon = list.transform().child(i)->gameObject();
        if (!icon.destroyed()) icons.push_back(&icon);
    }
    return icons;
}
}  // namespace

void UIInputList::onActivate() {
    inputSub_ = InputManager::onInputEvent.subscribe(
        [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
}

void UIInputList::onDeactivate() {
    InputManager::onInputEvent.unsubscribe(inputSub_);
    inputSub_ = 0;
}

void UIInputList::OnInputEvent(const std::string& action, BUTTONSTATE state) {
    if (state != BUTTONSTATE::PRESS) return;
    const std::string sprite = iconName(action);
    // The sprite lookup is the filter: "Up" asks for "Icons/IconUp", and an action without such a
    // sprite adds nothing.
    if (spriteFromName(sprite)) AddIcon(action, sprite);
}

void UIInputList::AddIcon(const std::string& name, const std::string& sprite) {
    GameObject* icon = gameObject().scene().createObject(name, &gameObject());
    auto* rect = icon->addComponent<ui::RectTransform>();
    // 56 - 8 gives an icon 48 units wide, which leaves a gap of 8 to the next.
    rect->sizeDelta = {kIconSize - 8, kIconSize - 8};
    icon->transform().localScale = glm::vec3(1.0f);
    auto* image = icon->addComponent<ui::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    auto* fade = icon->addComponent<UISpriteFade>();
    fade->destroyAtFadeEnd = true;
    // note: the newest icon is the last child; the list is drawn newest first from the left
    std::vector<GameObject*> icons = liveIcons(gameObject());
    // The icon is erased from the local list as well, so that the count falls and the layout below
    // skips it.
    while (static_cast<int>(icons.size()) > maxIconCount) {
        destroy(icons.front());
        icons.erase(icons.begin());
    }
    // With three icons the oldest, index 0, lands at 56 × 2 = 112, the next at 56 and the newest
    // at 0.
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (auto* r = icons[i]->getComponent<ui::RectTransform>())
            r->anchoredPosition = {kIconSize * static_cast<float>(icons.size() - 1 - i), 0};
}

void UIInputList::reflect(Reflector& r) { r.field("maxIconCount", maxIconCount); }

BB_COMPONENT(UIInputList, "UIInputList");

}  // namespace bb
