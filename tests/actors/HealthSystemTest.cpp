// Hit points: the difficulty bonus at start, subtraction with "Death" at 0, adding, the
// invulnerable flag, the change event, and the fighter's health upgrade under the hook order
// of the fighter's template (HealthSystem before PlayerCombat).
#include <gtest/gtest.h>

#include "CombatArena.h"
#include "base/Picks.h"

using namespace bb;
using namespace bb::test;

namespace {

/// Counts the "Death" messages its object receives.
class DeathEar : public Component {
public:
    int deaths = 0;
    void Death() { ++deaths; }
    static void describe(TypeBuilder<DeathEar>& b) { b.op("Death", &DeathEar::Death); }
};
BB_COMPONENT(DeathEar, "DeathEar");

struct HealthTest : ::testing::Test {
    Engine engine;
    std::vector<std::pair<float, GameObject*>> heard;
    HealthSystem::OnHealthChange::Id sub = 0;
    void SetUp() override {
        Picks::belt = 1;  // level number 0: no difficulty bonus
        sub = HealthSystem::onHealthChange.subscribe([this](float f, GameObject* go) { heard.push_back({f, go}); });
    }
    void TearDown() override { HealthSystem::onHealthChange.unsubscribe(sub); }
    HealthSystem* unit(float maxHp) {
        GameObject* o = engine.scene().createObject("Unit");
        o->addComponent<DeathEar>();
        auto* h = o->addComponent<HealthSystem>();
        h->MaxHp = maxHp;
        engine.runFrames(1);
        return h;
    }
};

}  // namespace

TEST_F(HealthTest, TheLevelRaisesMaxHpAtStartAndAnnouncesFullHealth) {
    struct Case {
        int belt, level;
        float maxHp;
    };
    // L = belt × 5 + level − 5; 5 % per step; before any level is chosen L is −5.
    for (Case c : {Case{1, 2, 110}, Case{3, 5, 175}, Case{0, 0, 75}}) {
        Picks::belt = c.belt;
        Picks::level = c.level;
        heard.clear();
        HealthSystem* h = unit(100);
        EXPECT_FLOAT_EQ(h->MaxHp, c.maxHp);
        EXPECT_FLOAT_EQ(h->CurrentHp, c.maxHp);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FLOAT_EQ(heard[0].first, 1.0f);
        EXPECT_EQ(heard[0].second, &h->gameObject());
    }
}

TEST_F(HealthTest, ReachingZeroSendsDeathEveryTime) {
    HealthSystem* h = unit(20);
    auto* ear = h->gameObject().getComponent<DeathEar>();
    heard.clear();
    h->SubstractHealth(5);
    EXPECT_EQ(ear->deaths, 0);
    EXPECT_FLOAT_EQ(heard.back().first, 0.75f);
    h->SubstractHealth(30);
    EXPECT_EQ(h->CurrentHp, 0.0f);
    EXPECT_TRUE(h->isDead());
    EXPECT_EQ(ear->deaths, 1);
    EXPECT_FLOAT_EQ(heard.back().first, 0.0f);
    h->SubstractHealth(1);
    EXPECT_EQ(ear->deaths, 2) << "receivers ignore repeats themselves";
    h->AddHealth(5);
    EXPECT_FALSE(h->isDead()) << "nothing un-kills, but hit points can come back";
}

TEST_F(HealthTest, AddingClampsAtMaxAndInvulnerableStillAnnounces) {
    HealthSystem* h = unit(110);
    h->CurrentHp = 80;
    h->AddHealth(50);
    EXPECT_EQ(h->CurrentHp, 110.0f);
    h->invulnerable = true;
    heard.clear();
    h->SubstractHealth(40);
    EXPECT_EQ(h->CurrentHp, 110.0f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].first, 1.0f);
}

TEST_F(HealthTest, AZeroMaxAnnouncesEmptyInsteadOfDividingByZero) {
    unit(0);
    EXPECT_EQ(heard.back().first, 0.0f);
}

namespace {
struct HealthUpgrade : CombatArena {
    std::vector<float> fractions;
    HealthSystem::OnHealthChange::Id sub = 0;
    void SetUp() override {
        CombatArena::SetUp();
        sub = HealthSystem::onHealthChange.subscribe([this](float f, GameObject* go) {
            if (go == fighter) fractions.push_back(f);
        });
    }
    void TearDown() override {
        HealthSystem::onHealthChange.unsubscribe(sub);
        CombatArena::TearDown();
    }
};
}  // namespace

// The bought health is the fighter's maximum as well: the first hit takes its damage off the
// bought hit points instead of clamping them back to the template's maximum.
TEST_F(HealthUpgrade, TheStoredHealthIsTheMaximumAndOutlastsTheFirstHit) {
    Prefs::setInt("Playerhealthlevel0", 150);
    settle();
    EXPECT_EQ(health->MaxHp, 150.0f);
    EXPECT_EQ(health->CurrentHp, 150.0f);
    EXPECT_EQ(fractions.back(), 1.0f);
    run(1.0);
    combat->Hit(attackFrom(1.2f, 10));
    EXPECT_EQ(health->CurrentHp, 140.0f);
    EXPECT_EQ(health->MaxHp, 150.0f);
}

TEST_F(HealthUpgrade, AFighterNeverSeededKeepsItsOwnHitPoints) {
    settle();
    EXPECT_EQ(health->CurrentHp, 100.0f);
    EXPECT_EQ(fractions, (std::vector<float>{1.0f}));
}
