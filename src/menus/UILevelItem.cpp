/*
 * Extends the button's pressed(), so that a click and a submit alike store the entry's level id
 * before the scene load is requested.
 */
#include "menus/UILevelItem.h"

#include "base/GlobalGameSettings.h"

namespace bb {

void UILevelItem::describe(TypeBuilder<UILevelItem>& t) { t.op("LoadScene", &UILevelItem::LoadScene); }

void UILevelItem::pressed() {
    UIButtonEvents::pressed();
    GlobalGameSettings::currentLevelId = levelData.levelId;
    if (!loadSceneInProgress) LoadScene(levelData.sceneToLoad);
}

void UILevelItem::reflect(Reflector& r) {
    UIButtonEvents::reflect(r);
    r.field("levelData", levelData);
}

BB_COMPONENT(UILevelItem, "UILevelItem");

}  // namespace bb
