/*
 * Stores this portrait's template as player one's choice, for the bound click operation and for
 * the selector's step alike.
 */
#include "menus/UICharSelectionPortrait.h"

#include "base/GlobalGameSettings.h"
#include "menus/UICharSelection.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

namespace bb {

void UICharSelectionPortrait::describe(TypeBuilder<UICharSelectionPortrait>& t) {
    t.op("OnClick", &UICharSelectionPortrait::OnClick);
}

void UICharSelectionPortrait::OnClick() {
    // The selector serves just as a condition here: in a scene without one, a click leaves the
    // global choice as it was.
    if (gameObject().scene().findObjectOfType<UICharSelection>(true)) GlobalGameSettings::Player1Prefab = PlayerPrefab;
}

void UICharSelectionPortrait::reflect(Reflector& r) {
    r.field("Selected", Selected);
    r.field("PlayerPrefab", PlayerPrefab);
    r.field("HUDPortrait", HUDPortrait);
}

BB_COMPONENT(UICharSelectionPortrait, "UICharSelectionPortrait");

}  // namespace bb
