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

}  // namespace bb::shop
