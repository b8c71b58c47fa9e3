#include "fight/UIHUDHealthBar.h"

#include "actors/HealthSystem.h"
#include "base/Picks.h"
#include "economy/FighterSelection.h"
#include "actors/EnemyActions.h"
#include "fight/GameManager.h"
#include "log/Log.h"
#include "data/SceneLoader.h"
#include "render/Sprite.h"

namespace bb {

namespace {
// A unit without a picture of its own (or one the atlas lacks) leaves the bar's picture as the
// scene drew it.
void showSprite(ui::Image& image, const std::string& sprite) {
    if (spriteFromName(sprite)) image.sprite = sprite;
}
}  // namespace

void UIHUDHealthBar::describe(TypeBuilder<UIHUDHealthBar>& t) {
    t.op("HideOnDestroy", &UIHUDHealthBar::HideOnDestroy);
    t.op("SetPlayerPortraitAndName", &UIHUDHealthBar::SetPlayerPortraitAndName);
}

void UIHUDHealthBar::onActivate() {
    healthSub_ = HealthSystem::onHealthChange.subscribe(
        [this](float percentage, GameObject* go) { UpdateHealth(percentage, go); });
}

void UIHUDHealthBar::onDeactivate() {
    HealthSystem::onHealthChange.unsubscribe(healthSub_);
    healthSub_ = 0;
}

void UIHUDHealthBar::onBegin() {
    // note: hidden at once rather than a frame later: the level stops time as it starts, and
    // a scaled wait would keep the bar up over the objective panel
    if (!isPlayer) HideOnDestroy();
    else if (playerPortrait) SetPlayerPortraitAndName();
}

void UIHUDHealthBar::SetPlayerPortraitAndName() {
    GameManager* manager = GameManager::instance;
    const int fighter = Picks::fighter;
    if (!manager || fighter < 0 || fighter >= static_cast<int>(manager->Characters.size())) return;
    // The template's own health system holds the portrait and the name.
    std::vector<std::string> errors;
    GameObject* copy = SceneLoader::buildTemplate(gameObject().scene(), manager->Characters[fighter].name,
                                                  nullptr, errors);
    for (const auto& e : errors) log::error(e);
    if (!copy) return;
    if (const auto* health = copy->getComponent<HealthSystem>()) {
        if (playerPortrait) showSprite(*playerPortrait, health->HUDPortrait);
        if (nameField) nameField->text = health->PlayerName;
    }
    gameObject().scene().discard(copy);
}

void UIHUDHealthBar::UpdateHealth(float percentage, GameObject* go) {
    if (!go) return;
    if (isPlayer) {
        if (go->compareTag("Player") && HpSlider) HpSlider->setValue(percentage);
        return;
    }
    if (!go->compareTag("Enemy")) return;
    // note: every enemy announces its full health when it begins, which in this engine comes
    // after the bar has hidden itself; a hidden bar waits for the first real hit
    const bool shown = HpSlider && HpSlider->gameObject().activeSelf();
    if (!shown && percentage >= 1) return;
    // note: a hit on any enemy cancels the hide pending from the last one that fell, so the
    // bar never vanishes under the enemy being fought
    cancelInvoke("HideOnDestroy");
    if (HpSlider) {
        HpSlider->gameObject().setActive(true);
        HpSlider->setValue(percentage);
    }
    if (const auto* enemy = go->getComponent<EnemyActions>()) {
        if (nameField) nameField->text = enemy->enemyName;
        if (enemyPortrait) showSprite(*enemyPortrait, enemy->Enemyimage);
    }
    if (percentage == 0) invoke("HideOnDestroy", 2.0f);
}

void UIHUDHealthBar::HideOnDestroy() {
    if (HpSlider) HpSlider->gameObject().setActive(false);
    if (nameField) nameField->text.clear();
}

void UIHUDHealthBar::reflect(Reflector& r) {
    r.field("nameField", nameField);
    r.field("playerPortrait", playerPortrait);
    r.field("enemypotrait", enemyPortrait);
    r.field("HpSlider", HpSlider);
    r.field("isPlayer", isPlayer);
}

BB_COMPONENT(UIHUDHealthBar, "UIHUDHealthBar");

}  // namespace bb
