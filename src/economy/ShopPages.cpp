/*
 * Shared helpers that let shop pages read the balance and update labels, objects and buttons, each
 * passing over an unset reference.
 */
#include "economy/ShopPages.h"

#include "economy/CurrencyManager.h"

namespace bb::shop {

int balance() { return CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0; }

void write(const Ref<ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void interactable(const Ref<ui::Button>& button, bool on) {
    if (button) button->interactable = on;
}

void showOnly(const std::vector<Ref<GameObject>>& models, int index) {
    // Everything is hidden first, so an index outside the list, such as -1, leaves no model
    // showing.
    for (const auto& m : models) show(m, false);
    if (index >= 0 && index < static_cast<int>(models.size())) show(models[index], true);
}

void placeOnStand(const std::vector<Ref<GameObject>>& models, int index, const Ref<GameObject>& stand) {
    if (!stand || index < 0 || index >= static_cast<int>(models.size()) || !models[index]) return;
    models[index]->transform().setPosition(stand->transform().position());
    models[index]->transform().setRotation(stand->transform().rotation());
}

void showStepPrice(const Ref<ui::Text>& label, int step, int lastShown, const std::vector<int>* prices) {
    // With lastShown 3 and five prices, steps 0 to 3 update the label, while step 4 leaves the old
    // text although the list has a price for it.
    if (label && prices && step >= 0 && step <= lastShown && step < static_cast<int>(prices->size()))
        label->text = std::to_string((*prices)[step]);
}

}  // namespace bb::shop
