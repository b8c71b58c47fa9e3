#pragma once
// Every key the game keeps in the preference store, with its kind and the default its reads
// supply. Indexed keys are a fixed prefix directly followed by the index in plain decimal
// digits ("Player" + 3 is "Player3"); each family is built by one function here, so no key
// text is pieced together anywhere else.
//
// Indexes: n = fighter index (0-based, fighter shop order), w = weapon index (0-based,
// weapon shop order), b = adventure belt number (1-based).
#include <cstdint>
#include <string>
#include <string_view>

namespace bb {

enum class PrefKind { Integer, Float, Text };

/// A 32-bit integer key and the default of its usual read.
struct IntPref {
    std::string name;
    int32_t readDefault = 0;

    int32_t get() const;
    /// A read that supplies another default (keys read with different defaults at places).
    int32_t get(int32_t fallback) const;
    void set(int32_t value) const;
    bool exists() const;
    static constexpr PrefKind kind = PrefKind::Integer;
};

struct FloatPref {
    std::string name;
    float readDefault = 0.0f;

    float get() const;
    float get(float fallback) const;
    void set(float value) const;
    bool exists() const;
    static constexpr PrefKind kind = PrefKind::Float;
};

struct TextPref {
    std::string name;
    std::string readDefault;

    std::string get() const;
    std::string get(std::string_view fallback) const;
    void set(std::string_view value) const;
    bool exists() const;
    static constexpr PrefKind kind = PrefKind::Text;
};

namespace PrefKeys {

/// A prefix directly followed by the index's decimal digits, no leading zeros.
std::string indexed(std::string_view prefix, int index);

// ---- wallet and balances ------------------------------------------------------------------
/// The wallet's balance under its configured key (construction default "Coins"); read with
/// the wallet's DefaultCoins (0 in the coin labels).
IntPref wallet(std::string_view coinsPref = "Coins", int32_t defaultCoins = 0);
/// Set to 1 once the wallet key has been seeded; only tested for presence.
IntPref FirstTimeUpdate();
/// The shops' balance, default 0.
IntPref coins();
/// Experience points from reward chests, default 0.
IntPref Xp();

// ---- fighters (n) -------------------------------------------------------------------------
/// Fighter index chosen with the shop's Select button, default 0.
IntPref SelectedPlayer();
/// 1 when fighter n is owned, default 0.
IntPref Player(int n);
/// Fighter n's damage per punch and kick (an amount, not a level), default 0.0.
FloatPref Playerdmglevel(int n);
/// Fighter n's health points, default 0.
IntPref Playerhealthlevel(int n);
/// Fighter n's walking speed, default 0.0.
FloatPref Playerspeedlevel(int n);
/// Damage, health and speed upgrade steps bought for fighter n, default 0.
IntPref Playerdamage(int n);
IntPref Playerhealth(int n);
IntPref Playerspeed(int n);

// ---- weapons (w) --------------------------------------------------------------------------
/// 1 when weapon w is owned, default 0.
IntPref Weapon(int w);
/// Weapon w's damage, durability (uses per pickup) and speed, default 0.
IntPref damage(int w);
IntPref dura(int w);
IntPref speed(int w);
/// Index of the last damage, durability and speed step bought for weapon w, default 0.
IntPref CurrentdmgLevel(int w);
IntPref CurrentduraLevel(int w);
IntPref CurrentspeedLevel(int w);

// ---- modes and progress -------------------------------------------------------------------
/// Mode of the next fight: 0 Adventure, 1 duel, 2 Destruction, 3 Monster. Default 0.
IntPref ModetoPlay();
/// Highest unlocked adventure level of belt b. Read with 1 at the level selection screen
/// (readDefault) and with kUnlockDefaultAtLevelComplete at level complete.
IntPref lvlunlock(int b);
/// Highest unlocked belt number, default 1.
IntPref beltunlock();
/// Highest unlocked Destruction / Monster level; 1 at the mode screen (readDefault), 0 at
/// level complete.
IntPref Deslvlunlock();
IntPref Monlvlunlock();
inline constexpr int32_t kUnlockDefaultAtLevelComplete = 0;

// ---- daily reward and prize wheel ---------------------------------------------------------
/// Index 0..6 of the last daily reward claimed, -1 for none. Seeded with kLastRewardSeed when
/// absent; read with 0.
IntPref lastReward();
inline constexpr int32_t kLastRewardSeed = -1;
/// Local time of the last daily claim, "yyyy/MM/dd HH:mm:ss"; presence is tested first.
TextPref lastRewardTime();
/// Local time of the last free spin as a decimal count of 100 ns ticks since 0001-01-01;
/// seeded with, and read with, the current tick count.
TextPref lastFreeSpinUsed(std::int64_t nowTicks);
/// Above 0: a free spin is available whatever the cooldown. Seeded 0, read with 0.
IntPref hasFreeSpin();
/// The key a wheel prize names (construction default "Coins"), default 0.
IntPref prize(std::string_view prefsValue = "Coins");

// ---- audio --------------------------------------------------------------------------------
/// Volume slider values 0..1, default 0.75.
FloatPref Musicvolume();
FloatPref SFXvolume();

// ---- touch controls -----------------------------------------------------------------------
/// Where the player put a touch control ("ControlLayout" + the control's name, "ControlLayoutPunch"):
/// a JSON record {"version": 1, "x": .., "y": .., "scale": .., "opacity": ..}; absent: as the
/// fight's content places it.
TextPref ControlLayout(std::string_view control);
/// The keys and gamepad buttons the player bound to a touch control ("KeyBinding" + the
/// control's name): {"version": 1, "inputs": ["J", "Pad X"]}; absent: content/input.json's.
TextPref KeyBinding(std::string_view control);

}  // namespace PrefKeys
}  // namespace bb
