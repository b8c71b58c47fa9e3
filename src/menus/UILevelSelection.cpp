/*
 * Builds the level list in onBegin from the levelData entries. Each entry is appended to
 * GlobalGameSettings::LevelData and gets a copy of the template under the grid. Its number is then
 * written to the entry, to the global copy and to the item, whose press later makes it the current
 * level. A missing template or grid stops the work before anything is built.
 */
#include "menus/UILevelSelection.h"

#include "data/SceneLoader.h"
#include "log/Log.h"
#include "base/GlobalGameSettings.h"
#include "menus/UILevelItem.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace bb {

namespace {
// The object's own component wins over one in its children, so a template may carry its label or
// picture at either level.
template <class T>
T* onItselfOrChild(GameObject& o) {
    if (T* c = o.getComponent<T>()) return c;
    return o.getComponentInChildren<T>(true);
}
}  // namespace

void UILevelSelection::onBegin() {
    if (!LevelItemPrefab || !UIGrid) {
        log::error("The level list on ", gameObject().name, " has no item template or no grid");
        return;
    }
    int levelId = 0;
    for (bb::LevelData& entry : levelData) {
        GlobalGameSettings::LevelData.push_back(entry);
        GameObject* item = instantiate(LevelItemPrefab, UIGrid.get());
        if (!item) return;  // the loader has logged why
        item->name = entry.levelTitle;
        if (auto* levelItem = item->getComponent<UILevelItem>()) {
            // Numbers start at 0 and advance just for items that have a UILevelItem. The id must
            // be set before the entry is copied into the item below, or the item would carry the
            // old one.
            entry.levelId = levelId++;
            GlobalGameSettings::LevelData.back().levelId = entry.levelId;
            levelItem->levelData = entry;
        }
        // Cleared after the first item, so that later ones do not take the selection from it.
        if (selectFirstLevel) {
            ui::EventSystem::setSelected(item);
            selectFirstLevel = false;
        }
        if (auto* title = onItselfOrChild<ui::Text>(*item)) title->text = entry.levelTitle;
        // note: an item without a picture ends the list, as the list has always done
        auto* picture = onItselfOrChild<ui::Image>(*item);
        if (!picture) return;
        if (!entry.levelSprite.empty()) {
            picture->sprite = entry.levelSprite;
        } else {
            // Just the picture is switched off; the item and its title stay in the list.
            picture->setEnabled(false);
            log::info("No level sprite assigned for ", entry.levelTitle);
        }
    }
}

void UILevelSelection::reflect(Reflector& r) {
    r.field("LevelItemPrefab", LevelItemPrefab);
    r.field("UIGrid", UIGrid);
    r.field("levelData", levelData);
    r.field("selectFirstLevel", selectFirstLevel);
}

BB_COMPONENT(UILevelSelection, "UILevelSelection");

}  // namespace bb
