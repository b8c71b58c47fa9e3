#pragma once
// Small pieces the fighter and weapon pages share.
#include <string>
#include <vector>

#include "scene/GameObject.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace bb::shop {

/// The balance the pages show: the wallet's (0 without a wallet).
int balance();
void write(const Ref<ui::Text>& label, const std::string& text);
void show(const Ref<GameObject>& object, bool on);
void interactable(const Ref<ui::Button>& button, bool on);
/// Only model `index` of the list is active.
void showOnly(const std::vector<Ref<GameObject>>& models, int index);
/// Model `index` stands where the stand is, turned as it is.
void placeOnStand(const std::vector<Ref<GameObject>>& models, int index, const Ref<GameObject>& stand);
/// Entry `index` of a list by item index (an upgrade table), or null past its ends.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}
/// A stat panel's price label: the price of step `step` while the step is at most `lastShown`
/// and the list has it; otherwise the label keeps what it shows.
void showStepPrice(const Ref<ui::Text>& label, int step, int lastShown, const std::vector<int>* prices);

}  // namespace bb::shop
