/*
 * Describes each stored setting as a small value made of a key name and a default, and forwards
 * reads and writes on it to Prefs. The functions in PrefKeys build such a value on each call;
 * nothing is cached, so two values with the same name reach the same entry. The type a function
 * returns decides which kind of Prefs call is used, so a key's kind is fixed in one place.
 */
#include "base/PrefKeys.h"

#include "store/Prefs.h"

namespace bb {

int32_t IntPref::get() const { return Prefs::getInt(name, readDefault); }
// Ignores readDefault; the caller's fallback is passed on instead.
int32_t IntPref::get(int32_t fallback) const { return Prefs::getInt(name, fallback); }
// Const because only the store changes; the key description stays as it is.
void IntPref::set(int32_t value) const { Prefs::setInt(name, value); }
// Tells a stored value from a default, which get cannot do when the two are equal.
bool IntPref::exists() const { return Prefs::hasKey(name); }

float FloatPref::get() const { return Prefs::getFloat(name, readDefault); }
float FloatPref::get(float fallback) const { return Prefs::getFloat(name, fallback); }
void FloatPref::set(float value) const { Prefs::setFloat(name, value); }
bool FloatPref::exists() const { return Prefs::hasKey(name); }

std::string TextPref::get() const { return Prefs::getString(name, readDefault); }
std::string TextPref::get(std::string_view fallback) const { return Prefs::getString(name, fallback); }
void TextPref::set(std::string_view value) const { Prefs::setString(name, value); }
bool TextPref::exists() const { return Prefs::hasKey(name); }

namespace PrefKeys {

// The index is not checked: indexed("Weapon", 12) gives "Weapon12", and a negative index would put
// its minus sign into the key.
std::string indexed(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// The default name "Coins" differs from the key of coins() in its capital letter, so the two must
// not be merged.
IntPref wallet(std::string_view coinsPref, int32_t defaultCoins) { return {std::string(coinsPref), defaultCoins}; }
IntPref FirstTimeUpdate() { return {"FirstTimeUpdate", 0}; }
IntPref coins() { return {"coins", 0}; }
IntPref Xp() { return {"Xp", 0}; }

IntPref SelectedPlayer() { return {"SelectedPlayer", 0}; }
IntPref Player(int n) { return {indexed("Player", n), 0}; }
// Easily confused with Playerdamage, which is an integer under another key; the same goes for the
// health and speed pairs.
FloatPref Playerdmglevel(int n) { return {indexed("Playerdmglevel", n), 0.0f}; }
IntPref Playerhealthlevel(int n) { return {indexed("Playerhealthlevel", n), 0}; }
FloatPref Playerspeedlevel(int n) { return {indexed("Playerspeedlevel", n), 0.0f}; }
IntPref Playerdamage(int n) { return {indexed("Playerdamage", n), 0}; }
IntPref Playerhealth(int n) { return {indexed("Playerhealth", n), 0}; }
IntPref Playerspeed(int n) { return {indexed("Playerspeed", n), 0}; }

IntPref Weapon(int w) { return {indexed("Weapon", w), 0}; }
IntPref damage(int w) { return {indexed("damage", w), 0}; }
IntPref dura(int w) { return {indexed("dura", w), 0}; }
IntPref speed(int w) { return {indexed("speed", w), 0}; }
IntPref CurrentdmgLevel(int w) { return {indexed("CurrentdmgLevel", w), 0}; }
IntPref CurrentduraLevel(int w) { return {indexed("CurrentduraLevel", w), 0}; }
IntPref CurrentspeedLevel(int w) { return {indexed("CurrentspeedLevel", w), 0}; }

IntPref ModetoPlay() { return {"ModetoPlay", 0}; }
IntPref lvlunlock(int b) { return {indexed("lvlunlock", b), 1}; }
IntPref beltunlock() { return {"beltunlock", 1}; }
IntPref Deslvlunlock() { return {"Deslvlunlock", 1}; }
IntPref Monlvlunlock() { return {"Monlvlunlock", 1}; }

IntPref lastReward() { return {"lastReward", 0}; }
TextPref lastRewardTime() { return {"lastRewardTime", ""}; }
// With no stored text, a read returns the caller's own tick count, so the time since the last spin
// comes out as zero.
TextPref lastFreeSpinUsed(std::int64_t nowTicks) { return {"lastFreeSpinUsed", std::to_string(nowTicks)}; }
IntPref hasFreeSpin() { return {"hasFreeSpin", 0}; }
IntPref prize(std::string_view prefsValue) { return {std::string(prefsValue), 0}; }

FloatPref Musicvolume() { return {"Musicvolume", 0.75f}; }
FloatPref SFXvolume() { return {"SFXvolume", 0.75f}; }
TextPref ControlLayout(std::string_view control) { return {"ControlLayout" + std::string(control), ""}; }
TextPref KeyBinding(std::string_view control) { return {"KeyBinding" + std::string(control), ""}; }

}  // namespace PrefKeys
}  // namespace bb
