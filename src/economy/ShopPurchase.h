#pragma once
// Every purchase of the shops and upgrade pages goes through here: the price comes off the
// wallet (so its change event refreshes every balance label and no cached number can write
// an old balance back) and the item is stored in the same commit of the preference store, so a
// crash can neither take the coins without giving the item nor give the item for free.
#include <functional>

namespace bb {

/// What a purchase request came to: nothing to sell (a step past the table's end, an item
/// owned already), sold, or refused for too few coins.
enum class Sale { None, Sold, Refused };

/// True when the wallet covers `price`. False without a live wallet.
bool canAfford(int price);

/// When the wallet covers `price`: runs `give` (which writes what was bought), takes the
/// price through the wallet's SubtractCoins and commits both in one flush. False and nothing
/// changes otherwise (no wallet, too few coins, a negative price).
bool payForItem(int price, const std::function<void()>& give);

}  // namespace bb

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Sequence.h"

namespace bb {

/// The answer to a purchase the coins do not cover: "Sorrysound", the warning panel for one
/// second (real time, so a paused menu cannot leave it up), then the panel hides again.
Sequence refusalSequence(Ref<GameObject> buyWarning);

/// A shop page's purchase of an item: when the coins do not suffice, `page` runs the refusal
/// with its warning; otherwise "itempur" plays and payForItem(price, give). True when bought.
bool buyOnPage(Component& page, int price, const Ref<GameObject>& buyWarning, const std::function<void()>& give);

}  // namespace bb
