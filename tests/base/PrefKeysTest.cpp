// The preference keys: indexed families are the prefix directly followed by the index's
// digits, every key reads its listed default when absent and keeps its kind.
#include <gtest/gtest.h>

#include "base/PrefKeys.h"
#include "store/Prefs.h"

using namespace bb;

// Checks the preference keys from two sides: the text of their names, and what they read and write
// through the store. The first test compares names only, with indexes of one and two digits, so a
// separator or zero padding would fail it. The second starts from an emptied store, reads defaults
// while nothing is written, then writes one key and reads it back. Both work in process, without
// starting the program.
TEST(PrefKeys, IndexedKeysArePrefixAndPlainDigits) {
    struct Case {
        std::string key, expected;
    };
    for (const Case& c : {Case{PrefKeys::Player(10).name, "Player10"}, Case{PrefKeys::Weapon(0).name, "Weapon0"},
                          Case{PrefKeys::Playerdmglevel(3).name, "Playerdmglevel3"},
                          Case{PrefKeys::Playerhealthlevel(0).name, "Playerhealthlevel0"},
                          Case{PrefKeys::Playerspeedlevel(12).name, "Playerspeedlevel12"},
                          Case{PrefKeys::Playerdamage(1).name, "Playerdamage1"},
                          Case{PrefKeys::Playerhealth(1).name, "Playerhealth1"},
                          Case{PrefKeys::Playerspeed(1).name, "Playerspeed1"},
                          Case{PrefKeys::damage(2).name, "damage2"}, Case{PrefKeys::dura(2).name, "dura2"},
                          Case{PrefKeys::speed(2).name, "speed2"},
                          Case{PrefKeys::CurrentdmgLevel(4).name, "CurrentdmgLevel4"},
                          Case{PrefKeys::CurrentduraLevel(4).name, "CurrentduraLevel4"},
                          Case{PrefKeys::CurrentspeedLevel(4).name, "CurrentspeedLevel4"},
                          Case{PrefKeys::lvlunlock(1).name, "lvlunlock1"}})
        EXPECT_EQ(c.key, c.expected);
}

TEST(PrefKeys, AbsentKeysReadTheirDefaultsAndKeepTheirKind) {
    Prefs::deleteAll();
    EXPECT_EQ(PrefKeys::lvlunlock(2).get(), 1) << "at the level selection screen";
    // A default passed to get replaces the key's own. This read also shows that the one before it
    // stored nothing, or it would give 1 here.
    EXPECT_EQ(PrefKeys::lvlunlock(2).get(PrefKeys::kUnlockDefaultAtLevelComplete), 0) << "at level complete";
    EXPECT_EQ(PrefKeys::beltunlock().get(), 1);
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 1);
    EXPECT_EQ(PrefKeys::Monlvlunlock().get(), 1);
    EXPECT_EQ(PrefKeys::coins().get(), 0);
    EXPECT_EQ(PrefKeys::wallet("Coins", 250).get(), 250);
    EXPECT_EQ(PrefKeys::Playerdmglevel(7).get(), 0.0f);
    EXPECT_EQ(PrefKeys::Musicvolume().get(), 0.75f);
    EXPECT_EQ(PrefKeys::SFXvolume().get(), 0.75f);
    // The default goes in as a number and comes back as its decimal text, since this key is a text
    // one. The value is far beyond 32 bits, so a narrowing on the way would show.
    EXPECT_EQ(PrefKeys::lastFreeSpinUsed(638000000000000000).get(), "638000000000000000");
    EXPECT_FALSE(PrefKeys::FirstTimeUpdate().exists());

    EXPECT_EQ(FloatPref::kind, PrefKind::Float);
    // decltype never evaluates the call, so the kind is checked from the type alone.
    EXPECT_EQ(decltype(PrefKeys::Playerhealthlevel(0))::kind, PrefKind::Integer);
    EXPECT_EQ(decltype(PrefKeys::lastRewardTime())::kind, PrefKind::Text);
    PrefKeys::Playerdmglevel(0).set(12.5f);
    // Reading by the bare name proves that set used both that name and the float kind. 12.5 has an
    // exact binary form, so plain equality is enough.
    EXPECT_EQ(Prefs::getFloat("Playerdmglevel0"), 12.5f);
    EXPECT_TRUE(PrefKeys::Playerdmglevel(0).exists());
    Prefs::deleteAll();
}
