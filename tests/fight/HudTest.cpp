// The HUD pieces of the fight: screen registry and fader, health bars, hand pointer, coin
// label and the easing helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/HealthSystem.h"
#include "base/Picks.h"
#include "base/InputManager.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencyUi.h"
#include "actors/EnemyActions.h"
#include "menus/BeltSelection.h"
#include "menus/HandPointer.h"
#include "base/MathUtilities.h"
#include "base/UIFader.h"
#include "fight/UIHUDHealthBar.h"
#include "base/UIManager.h"
#include "menus/UITextWrap.h"
#include "menus/LevelSelection.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "data/SceneLoader.h"
#include "ui/Slider.h"
#include "ui/Text.h"

using namespace bb;

namespace {

// GoogleTest builds a new fixture for each test, so the engine is fresh each time. Preferences and
// picks are global and would carry over, which is why SetUp resets them.
struct Hud : ::testing::Test {
    Engine engine;
    void SetUp() override {
        Prefs::deleteAll();
        Picks::belt = 1;
        Picks::level = 1;
    }
    // The object joins the scene at once. Where components need their fields filled in before
    // that, the tests use buildObject() and then attach().
    GameObject* make(const std::string& name, GameObject* parent = nullptr) {
        return engine.scene().createObject(name, parent);
    }
};

// ---- screens ------------------------------------------------------------------------------

struct Screens : Hud {
    UIManager* ui = nullptr;
    UIFader* fader = nullptr;
    GameObject *menu = nullptr, *game = nullptr, *touch = nullptr;
    InputManager* input = nullptr;

    // Overrides the base version, so it has to call Hud::SetUp itself or preferences and picks
    // would keep the last test's values.
    void SetUp() override {
        Hud::SetUp();
        GameObject* inputObject = make("Input");
        input = inputObject->addComponent<InputManager>();
        menu = make("Menu");
        game = make("Game");
        touch = make("Touch");
        GameObject* faderObject = make("Fader");
        // Made inactive before its components are added, so the tests can see ShowMenu wake it.
        faderObject->setActive(false);
        fader = faderObject->addComponent<UIFader>();
        fader->img = faderObject->addComponent<ui::Image>();
        fader->img->setEnabled(false);
        ui = make("UI")->addComponent<UIManager>();
        ui->UI_fader = fader;
        // Each entry is a name, its object and whether the touch controls belong on that screen.
        // "Game" wants them and "Menu" does not. "Ghost" has no object on purpose, to exercise
        // both null messages.
        ui->UIMenus = {{"Menu", menu, false},
                       {"Game", game, true},
                       {UIManager::kTouchScreenControls, touch, false},
                       {"Ghost", nullptr, false}};
        engine.runFrames(1);  // the input manager begins (and chooses touch)
    }
};

// ShowMenu hides the listed screens first, and that pass logs the null object of "Ghost". The name
// "Nope" matches no entry, so the second message, meant for a matching entry without an object,
// does not appear.
TEST_F(Screens, AnUnknownNameShowsNoScreenButStillFades) {
    log::Capture cap;
    ui->ShowMenu("Nope");
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(game->activeSelf());
    EXPECT_FALSE(touch->activeSelf());
    EXPECT_TRUE(cap.contains("Null ref found in UI with name: Ghost"));
    EXPECT_FALSE(cap.contains("no menu found"));

    EXPECT_TRUE(fader->gameObject().activeSelf());
    // The checks fall at 0.25, 0.45 and 0.95 s. The first is inside the 0.3 s delay, the second is
    // about 0.15 s into the fade with alpha between 1 and 0.5, and the third is past its end.
    engine.runFor(0.25);
    EXPECT_FALSE(fader->img->enabled()) << "the fade waits 0.3 s";
    engine.runFor(0.2);
    EXPECT_TRUE(fader->img->enabled());
    EXPECT_GT(fader->img->color.a, 0.5f);
    EXPECT_LT(fader->img->color.a, 1.0f);
    engine.runFor(0.5);
    EXPECT_FLOAT_EQ(fader->img->color.a, 0.0f);
    EXPECT_FALSE(fader->img->enabled()) << "hidden at the end";
}

TEST_F(Screens, AKnownNameWithoutAnObjectIsLogged) {
    log::Capture cap;
    // With false as second argument the other screens are left as they are, so "Game" stays
    // visible when "Menu" is shown next.
    ui->ShowMenu("Ghost", false);
    EXPECT_TRUE(cap.contains("no menu found with name: Ghost"));
    ui->ShowMenu("Menu", false);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(game->activeSelf()) << "not hidden without disableAllScreens";
    ui->CloseMenu("Menu");
    EXPECT_FALSE(menu->activeSelf());
}

TEST_F(Screens, TouchControlsFollowTheScreenOnlyUnderTouchInput) {
    struct Case {
        INPUTTYPE input;
        const char* screen;
        bool touchBefore;
        bool touchAfter;
    };
    // Under touch input the controls take the flag of the screen shown, so both touch rows flip.
    // Under keyboard or joypad they keep their state, and those rows start with the value opposite
    // to the flag, so a wrong change would show.
    const Case cases[] = {
        {INPUTTYPE::TOUCHSCREEN, "Game", false, true},
        {INPUTTYPE::TOUCHSCREEN, "Menu", true, false},
        {INPUTTYPE::KEYBOARD, "Menu", true, true},
        {INPUTTYPE::KEYBOARD, "Game", false, false},
        {INPUTTYPE::JOYPAD, "Menu", true, true},
    };
    for (const Case& c : cases) {
        // Overwrites the input type the manager chose for itself in the first frame, so the rows
        // do not depend on the platform.
        input->inputType = c.input;
        touch->setActive(c.touchBefore);
        ui->ShowMenu(c.screen, false);
        EXPECT_EQ(touch->activeSelf(), c.touchAfter) << c.screen << " input " << static_cast<int>(c.input);
    }
    // The touch controls' own screen never recurses into itself.
    input->inputType = INPUTTYPE::TOUCHSCREEN;
    // The entry of the touch controls has a false flag. Applying the touch rule to it as to other
    // screens would switch the controls off again right after showing them.
    ui->ShowMenu(UIManager::kTouchScreenControls);
    EXPECT_TRUE(touch->activeSelf());
}

TEST_F(Screens, AFadeOutRequestChangesNothing) {
    fader->gameObject().setActive(true);
    // An alpha of 0.3 is neither end of a fade, so any step of a fade-out would be noticed.
    fader->img->color.a = 0.3f;
    fader->Fade(FADE::FadeOut, 0.4f, 0);
    engine.runFor(1);
    EXPECT_FLOAT_EQ(fader->img->color.a, 0.3f);
    EXPECT_FALSE(fader->img->enabled());
    // The ignored request must not block a later one: with no delay the image shows in the next
    // frame, and 0.5 s is enough for the 0.4 s fade to finish.
    fader->Fade(FADE::FadeIn, 0.4f, 0);
    engine.runFrames(1);
    EXPECT_TRUE(fader->img->enabled());
    engine.runFor(0.5);
    EXPECT_FALSE(fader->img->enabled());
}

// ---- health bars --------------------------------------------------------------------------

struct Bars : Hud {
    UIHUDHealthBar* bar = nullptr;
    ui::Slider* slider = nullptr;
    ui::Text* name = nullptr;
    ui::Image* picture = nullptr;

    // Leaves the parts of the new bar in the fixture's pointers, where the tests read them. A
    // second call would replace them, so a test makes one bar only.
    UIHUDHealthBar* makeBar(bool isPlayer) {
        GameObject* root = make(isPlayer ? "PlayerBar" : "EnemyBar");
        slider = make("Slider", root)->addComponent<ui::Slider>();
        name = make("Name", root)->addComponent<ui::Text>();
        picture = make("Picture", root)->addComponent<ui::Image>();
        // This is the bar's own picture, which must remain when the enemy hit has none.
        picture->sprite = "circle";
        auto* b = root->addComponent<UIHUDHealthBar>();
        b->isPlayer = isPlayer;
        b->HpSlider = slider;
        b->nameField = name;
        b->enemyPortrait = picture;
        return b;
    }
    HealthSystem* unit(const std::string& n, const char* tag, const std::string& enemyName = "",
                       const std::string& image = "") {
        // Built outside the scene, so the tag, the maximum health and the enemy's name are in
        // place before the unit joins it. A unit without an enemy name, such as the player, gets
        // no EnemyActions.
        GameObject* o = engine.scene().buildObject(n);
        o->tag = tag;
        auto* health = o->addComponent<HealthSystem>();
        health->MaxHp = 100;
        if (!enemyName.empty()) {
            auto* enemy = o->addComponent<EnemyActions>();
            enemy->enemyName = enemyName;
            enemy->Enemyimage = image;
        }
        engine.scene().attach(o);
        return health;
    }
};

TEST_F(Bars, TheEnemyBarHidesTwoSecondsAfterAKillAndComesBackForTheNextEnemy) {
    bar = makeBar(false);
    HealthSystem* rat = unit("Rat", "Enemy", "Rat", "fist");
    HealthSystem* vex = unit("Vex", "Enemy", "Vex", "foot");
    engine.runFrames(2);
    EXPECT_FALSE(slider->gameObject().activeSelf()) << "an enemy bar starts hidden";

    // Damage is given as a share of MaxHp, so the expected 0.5 holds whatever the maximum is.
    rat->SubstractHealth(rat->MaxHp / 2);
    EXPECT_TRUE(slider->gameObject().activeSelf());
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4);
    EXPECT_EQ(name->text, "Rat");
    EXPECT_EQ(picture->sprite, "fist");

    // The hit is far larger than the health left, and the slider must stop at 0. The hide is due 2
    // s later, so the bar is checked at 1.9 s and again at 2.1 s.
    rat->SubstractHealth(1000);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    engine.runFor(1.9);
    EXPECT_TRUE(slider->gameObject().activeSelf());
    engine.runFor(0.2);
    EXPECT_FALSE(slider->gameObject().activeSelf());
    EXPECT_EQ(name->text, "");

    // The bar must show again after its hide and take everything from the new enemy: name, picture
    // and 75 of 100 health.
    vex->SubstractHealth(vex->MaxHp / 4);
    EXPECT_TRUE(slider->gameObject().activeSelf());
    EXPECT_EQ(name->text, "Vex");
    EXPECT_EQ(picture->sprite, "foot");
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

TEST_F(Bars, AnotherEnemyHitSoonAfterAKillKeepsTheBarUp) {
    bar = makeBar(false);
    HealthSystem* rat = unit("Rat", "Enemy", "Rat");
    HealthSystem* vex = unit("Vex", "Enemy", "Vex");
    engine.runFrames(2);
    rat->SubstractHealth(1000);
    engine.runFor(1.0);
    // The hit lands 1 s after the kill, while the hide is still pending. By the check 2.5 s have
    // passed since the kill, so a hide that was not dropped would have happened.
    vex->SubstractHealth(10);
    engine.runFor(1.5);
    EXPECT_TRUE(slider->gameObject().activeSelf()) << "the hide of the fallen enemy is dropped";
    EXPECT_EQ(name->text, "Vex");
    EXPECT_EQ(picture->sprite, "circle") << "no picture of its own: the bar keeps its own";
}

TEST_F(Bars, ThePlayerBarFollowsOnlyThePlayerAndAnInactiveBarNothing) {
    bar = makeBar(true);
    HealthSystem* fighter = unit("Fighter", "Player");
    HealthSystem* rat = unit("Rat", "Enemy", "Rat");
    engine.runFrames(2);
    EXPECT_TRUE(slider->gameObject().activeSelf());
    // The bar must ignore this hit. It stays full, and its name stays empty because the fighter
    // has no enemy name.
    rat->SubstractHealth(50);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(name->text, "");
    fighter->SubstractHealth(fighter->MaxHp * 0.4f);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4);

    // The second hit would bring the bar from 0.6 down to 0.2, but the slider keeps the last value
    // it got while active.
    bar->gameObject().setActive(false);
    fighter->SubstractHealth(fighter->MaxHp * 0.4f);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4) << "a hidden bar does not listen";
}

// ---- hand pointer -------------------------------------------------------------------------

TEST_F(Hud, TheHandPointerPulsesInOrangeWhileActiveAndStopsAfterItsPulse) {
    GameObject* o = engine.scene().buildObject("Hand");
    auto* image = o->addComponent<ui::Image>();
    auto* hand = o->addComponent<HandPointer>();
    // The curve runs over one pulse as a fraction from 0 to 1: clear at both ends and opaque in
    // the middle.
    hand->alphaCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    engine.scene().attach(o);
    EXPECT_FALSE(image->enabled()) << "hidden from creation";
    engine.runFrames(1);

    hand->ActivateHandPointer();
    engine.runFor(0.9);
    EXPECT_FALSE(image->enabled()) << "the delay before the first pulse";

    // Sample the next 4 s: pulses of 1 / 0.8 = 1.25 s, each visible while it runs.
    std::vector<double> starts;
    // A pulse counts as started when the image is shown after a frame in which it was hidden. At
    // least one hidden frame must therefore lie between two pulses, or they would be counted as
    // one.
    bool wasShown = false;
    float peak = 0;
    // 240 frames make the 4 s at 60 frames a second.
    for (int i = 0; i < 240; ++i) {
        engine.runFrames(1);
        const bool shown = image->enabled();
        if (shown && !wasShown) starts.push_back(engine.time());
        if (shown) {
            EXPECT_FLOAT_EQ(image->color.r, 1.0f);
            EXPECT_FLOAT_EQ(image->color.g, 94.0f / 255.0f);
            EXPECT_FLOAT_EQ(image->color.b, 0.0f);
            peak = std::max(peak, image->color.a);
        }
        wasShown = shown;
    }
    ASSERT_EQ(starts.size(), 4u) << "pulses starting at about 1.0, 2.27, 3.53 and 4.8 s";
    EXPECT_NEAR(starts[0], 1.0, 0.05);
    // The hidden frame between pulses adds about 0.017 s, which makes the spacing 1.267 s. The
    // tolerance of 0.04 allows for it.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.25, 0.04) << "one pulse lasts 1 / speed";
    // Frames need not fall exactly on the middle of a pulse, so a little less than 1 is accepted.
    EXPECT_GT(peak, 0.95f);

    hand->DeActivateHandPointer();
    // 1.3 s outlasts the longest possible rest of a 1.25 s pulse. The 2 s watched afterwards are
    // longer than a whole pulse, so another one could not slip by.
    engine.runFor(1.3);  // the pulse under way runs out
    for (int i = 0; i < 120; ++i) {
        engine.runFrames(1);
        EXPECT_FALSE(image->enabled());
    }
}

// ---- coin label ---------------------------------------------------------------------------

TEST_F(Hud, TheCoinLabelShowsTheBalanceAndFollowsChangesOnlyWhileShown) {
    GameObject* w = engine.scene().buildObject("Wallet");
    auto* wallet = w->addComponent<CurrencyManager>();
    // The preference name is set before the wallet joins the scene. SetUp cleared the preferences,
    // so the wallet starts from 0 and the 40 coins are the whole balance.
    wallet->_coinsPref = "coins";
    engine.scene().attach(w);
    wallet->AddCoins(40);

    GameObject* l = make("Coins");
    auto* text = l->addComponent<ui::Text>();
    auto* label = l->addComponent<CurrencyUi>();
    engine.runFrames(1);
    EXPECT_EQ(text->text, "40") << "the first begin reads the balance";
    // No frame runs before the check, so a shown label must hear the change at once.
    wallet->AddCoins(2);
    EXPECT_EQ(text->text, "42");

    l->setActive(false);
    // The balance falls from 42 to 30 unseen. The label still reads 42 when shown again, and the
    // next coin brings it straight to the true 31.
    wallet->SubtractCoins(12);
    l->setActive(true);
    engine.runFrames(1);
    EXPECT_EQ(text->text, "42") << "shown again, it keeps the old number until the next change";
    wallet->AddCoins(1);
    EXPECT_EQ(text->text, "31");
    EXPECT_TRUE(label->_updatedOnce);
    destroy(w);
    engine.runFrames(1);
}

// ---- wrapped labels ----------------------------------------------------------------------

TEST(UITextWrap, BreaksAtSpacesWithinTheLineLength) {
    struct Case {
        const char* text;
        int length;
        const char* wrapped;
    };
    // "Clear the" has exactly 9 characters, so a line may fill the limit. Runs of spaces and old
    // line breaks count as one space, a trailing space is dropped, and a word longer than the
    // limit gets a line of its own uncut.
    const Case cases[] = {
        {"Clear the street", 40, "Clear the street"},
        {"Clear the street", 9, "Clear the\nstreet"},
        {"Clear  the\nstreet ", 20, "Clear the street"},
        {"Unbelievably long word", 5, "Unbelievably\nlong\nword"},
        {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UITextWrap::wrap(c.text, c.length), c.wrapped) << c.text;
}

TEST_F(Hud, AWrappedLabelRewrapsWhenItsTextChanges) {
    GameObject* o = make("Objective");
    auto* text = o->addComponent<ui::Text>();
    o->addComponent<UITextWrap>()->maxLineLength = 12;
    text->text = "Beat his crew, then the Duke";
    engine.runFrames(1);
    // With a limit of 12, "Beat his crew," would take 14 characters and "crew, then the" also 14,
    // so both lines break before the last word.
    EXPECT_EQ(text->text, "Beat his\ncrew, then\nthe Duke");
    engine.runFrames(1);
    EXPECT_EQ(text->text, "Beat his\ncrew, then\nthe Duke") << "left alone once wrapped";
    text->text = "Bonus round!";
    engine.runFrames(1);
    // Exactly 12 characters, so it stays on one line.
    EXPECT_EQ(text->text, "Bonus round!");
}

// ---- easing -------------------------------------------------------------------------------

TEST(MathUtilities, EasingCurvesBlendBetweenTheirEnds) {
    struct Case {
        float value, sinerp, coserp, cosinlerp;
    };
    // The sine and cosine of 45 degrees times 10, about 7.071: halfway along, the sine shape is
    // ahead at 7.071 and the cosine shape behind at 2.929.
    const float h = 10.0f * std::sqrt(0.5f);
    // CoSinLerp shapes the fraction as t * t * (3 - 2t): 0.25 gives 0.15625, hence 1.5625. At -0.5
    // that is 0.25 * 4 = 1, so the result is the far end, 10. At 2 it is 4 * -1 = -4, held at 0.
    // Sinerp at -0.5 is negative and is held at 0 too.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.5f, h, 10.0f - h, 5.0f},
        {1.0f, 10.0f, 10.0f, 10.0f},
        {0.25f, 10.0f * std::sin(0.125f * 3.14159265f), 10.0f * (1 - std::cos(0.125f * 3.14159265f)), 1.5625f},
        // The shaped fraction is held in 0..1: far past the end the shapes fold back.
        {-0.5f, 0.0f, 10.0f - h, 10.0f},
        {2.0f, 0.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtilities::Sinerp(0, 10, c.value), c.sinerp, 1e-4) << c.value;
        EXPECT_NEAR(MathUtilities::Coserp(0, 10, c.value), c.coserp, 1e-4) << c.value;
        EXPECT_NEAR(MathUtilities::CoSinLerp(0, 10, c.value), c.cosinlerp, 1e-4) << c.value;
    }
    // Halfway from 4 down to -2 the step is half of -6, which gives 1.
    EXPECT_NEAR(MathUtilities::CoSinLerp(4, -2, 0.5f), 1.0f, 1e-5) << "runs downwards too";
}

}  // namespace
