#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/HealthSystem.h"
#include "actors/PlayerCombat.h"
#include "fight/UIButton.h"
#include "actors/UnitState.h"
#include "level/AreaColliderTrigger.h"
#include "actors/EnemyActions.h"
#include "level/EnemyWaveSystem.h"
#include "level/GirlDancing.h"
#include "physics/BoxCollider.h"
#include "actors/DestructionAndFallingController.h"
#include "actors/MetalBarrel.h"
#include "actors/Car.h"
#include "fight/GameManager.h"
#include "menus/HandPointer.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "input/UiInput.h"

namespace bb {

namespace {
constexpr const char* kPunch = "Punch";
constexpr const char* kKick = "Kick";
constexpr const char* kDefend = "Defend";
constexpr const char* kMega = "MEGACOMBO";

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

template <class T>
T* at(const std::vector<Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// The name a finger finds a control by: its path below its root canvas.
std::string controlPath(GameObject& control) {
    std::vector<std::string> names;
    for (Transform* t = &control.transform(); t; t = t->parent()) {
        if (t->gameObject().getComponent<ui::Canvas>() && !t->parent()) break;
        if (t->gameObject().getComponent<ui::Canvas>()) {
            // A nested canvas is part of the path; only the root one ends it.
            bool nested = false;
            for (Transform* p = t->parent(); p; p = p->parent())
                if (p->gameObject().getComponent<ui::Canvas>()) nested = true;
            if (!nested) break;
        }
        names.push_back(t->gameObject().name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

// An interactable button on screen (below `root`, or anywhere) whose click calls `operation`.
ui::Button* buttonFor(Scene& scene, GameObject* root, std::string_view operation) {
    std::vector<ui::Button*> buttons =
        root ? root->getComponentsInChildren<ui::Button>() : scene.findObjectsOfType<ui::Button>();
    for (ui::Button* b : buttons) {
        if (!b->isInteractable()) continue;
        for (const ui::UiCall& call : b->onClickCalls)
            if (call.operation == operation) return b;
    }
    return nullptr;
}
}  // namespace

struct AutoplayBot::View {
    struct Unit {
        glm::vec3 position{0.0f};
        UNITSTATE state = UNITSTATE::IDLE;
        float maxHp = 0;
        float halfLength = 0;  ///< how far a prop's box reaches along the street
        bool unblockable = false;  ///< its attack under way goes through a guard
    };
    GameManager* manager = nullptr;
    GameObject* player = nullptr;
    PlayerCombat* combat = nullptr;
    glm::vec3 playerPos{0.0f};
    UNITSTATE playerState = UNITSTATE::IDLE;
    std::vector<Unit> enemies;
    std::vector<glm::vec3> items;
    std::vector<glm::vec3> coins;
    std::optional<glm::vec3> warning;   ///< a falling box on its way down
    std::optional<glm::vec3> walkOnArea; ///< the area that starts the next wave
    std::optional<glm::vec3> captive;    ///< the girl of a rescue level, still to be freed
    bool handPointer = false;
    bool megaReady = false;
};

AutoplayBot::AutoplayBot(ui::UiInput& input, AutoplaySettings settings)
    : input_(input), settings_(settings) {}

void AutoplayBot::look(Scene& scene, View& v) const {
    v.manager = GameManager::instance;
    if (v.manager && v.manager->instantiatedPlayer) v.player = v.manager->instantiatedPlayer.get();
    if (v.player && (v.player->destroyed() || !v.player->activeInHierarchy())) v.player = nullptr;
    if (v.player) {
        v.combat = v.player->getComponent<PlayerCombat>();
        v.playerPos = v.player->transform().position();
        if (auto* state = v.player->getComponent<UnitState>()) v.playerState = state->currentState;
    }
    for (EnemyActions* e : scene.findObjectsOfType<EnemyActions>()) {
        if (!e->enabled() || e->enemyState == UNITSTATE::DEATH) continue;
        auto* health = e->gameObject().getComponent<HealthSystem>();
        if (health && health->CurrentHp <= 0) continue;
        // The hazard's falling box takes no blows (it is stepped away from), and a smashed prop waits to be cleared away.
        if (auto* box = componentAs<DestructionAndFallingController>(e); box && (box->fallingobject || box->crushed()))
            continue;
        if (auto* barrel = componentAs<MetalBarrel>(e); barrel && barrel->crushed()) continue;
        if (auto* car = componentAs<Car>(e); car && car->wrecked()) continue;
        float halfLength = 0;
        if (auto* box = e->gameObject().getComponent<BoxCollider>())
            halfLength = 0.5f * box->size.x * std::abs(e->gameObject().transform().localScale.x);
        const bool unblockable = e->enemyState == UNITSTATE::ATTACK && e->lastAttack && e->lastAttack->DefenceOverride;
        v.enemies.push_back(
            {e->gameObject().transform().position(), e->enemyState, health ? health->MaxHp : 0, halfLength, unblockable});
    }
    for (GameObject* coin : scene.findAllWithTag("Coin"))
        if (coin->activeInHierarchy() && !coin->destroyed()) v.coins.push_back(coin->transform().position());
    for (GameObject* item : scene.findAllWithTag("Item"))
        if (item->activeInHierarchy()) v.items.push_back(item->transform().position());
    // The mark alone is no danger yet: the box comes 2 s after it; step away from the box.
    for (DestructionAndFallingController* box : scene.findObjectsOfType<DestructionAndFallingController>())
        if (box->fallingobject && !box->crushed()) v.warning = box->transform().position();
    for (AreaColliderTrigger* a : scene.findObjectsOfType<AreaColliderTrigger>())
        if (a->enabled()) v.walkOnArea = a->gameObject().transform().position();
    if (EnemyWaveSystem* waves = EnemyWaveSystem::instance; waves && waves->Girlmission && !waves->Girlisfree &&
                                                            GirlDancing::instance)
        v.captive = GirlDancing::instance->transform().position();
    for (HandPointer* h : scene.findObjectsOfType<HandPointer>())
        if (h->HandActive) v.handPointer = true;
    if (GameObject* mega = ui::Canvas::findControl(scene, kMega)) {
        auto* button = mega->getComponent<UIButton>();
        auto* click = mega->getComponent<ui::Button>();
        v.megaReady = button && !button->coolingDown() && (!click || click->isInteractable());
    }
}

void AutoplayBot::update(Scene& scene) {
    if (finished_) return;
    View v;
    look(scene, v);
    if (!v.manager) return;
    if (handlePanels(scene, v)) return;

    const bool playing = v.player && Time::timeScale() > 0 && !v.manager->gameCompleted && !v.manager->gameFailed;
    if (!playing) {
        letGo();
        return;
    }
    playTime_ += Time::deltaTime();
    if (settings_.idleAfter >= 0 && playTime_ >= settings_.idleAfter) idle_ = true;
    if (idle_) {
        letGo();
        return;
    }
    fight(v);
}

// The panels a person reads and answers: the objective (start), the revive offer (declined),
// the pause menu (resumed), and the win and fail panels (the end).
bool AutoplayBot::handlePanels(Scene& scene, const View& v) {
    GameManager& m = *v.manager;
    const bool winPanel = shown(m.panels.size() > 2 ? m.panels[2] : Ref<GameObject>{});
    if (winPanel && settings_.claimReward > 0 && !claimed_) {
        // A person who wants the bigger prize reads the panel, then taps its video button.
        letGo();
        if (panelSeen_.get() != m.panels[2].get()) {
            panelSeen_ = m.panels[2];
            panelSeenAt_ = Time::unscaledTime();
        }
        if (Time::unscaledTime() - panelSeenAt_ < settings_.readPanel) return true;
        for (ui::Button* b : m.panels[2]->getComponentsInChildren<ui::Button>())
            for (const ui::UiCall& call : b->onClickCalls)
                if (!claimed_ && b->isInteractable() && call.operation == "ShowRewardedAd" &&
                    static_cast<int>(call.number) == settings_.claimReward) {
                    tapOnce(controlPath(b->gameObject()));
                    claimed_ = true;
                }
        claimed_ = true;  // no such button: nothing to claim
        finished_ = true;
        return true;
    }
    if (winPanel || shown(m.panels.size() > 1 ? m.panels[1] : Ref<GameObject>{})) {
        letGo();
        finished_ = true;
        return true;
    }
    struct Answer {
        const Ref<GameObject>& panel;
        const char* operation;
    };
    for (const Answer& a : {Answer{m.StartObjectivepanel, "timeon"}, Answer{m.Revivepanel, "levelfail"},
                            Answer{m.Pausepanel, "resume"}}) {
        if (!shown(a.panel)) continue;
        letGo();
        if (panelSeen_.get() != a.panel.get()) {
            panelSeen_ = a.panel;
            panelSeenAt_ = Time::unscaledTime();
        }
        if (Time::unscaledTime() - panelSeenAt_ < settings_.readPanel) return true;
        if (&a.panel == &m.Revivepanel && settings_.acceptRevive) {
            if (!revived_) {
                if (ui::Button* b = buttonFor(scene, a.panel.get(), "ShowRewardedAd")) {
                    revived_ = true;
                    reviveAskedAt_ = Time::unscaledTime();
                    tapOnce(controlPath(b->gameObject()));
                    return true;
                }
            } else if (Time::unscaledTime() - reviveAskedAt_ < settings_.reviveWait) {
                return true;  // the video plays, then the fighter comes back
            }
        }
        if (ui::Button* b = buttonFor(scene, a.panel.get(), a.operation)) {
            tapOnce(controlPath(b->gameObject()));
            panelSeenAt_ = Time::unscaledTime();  // one tap per reading
        }
        return true;
    }
    panelSeen_ = nullptr;
    return false;
}

void AutoplayBot::fight(const View& v) {
    const glm::vec3 me = v.playerPos;
    const double now = Time::time();

    // Guard: an enemy in line and close is winding up an attack.
    const View::Unit* threat = nullptr;
    int nearby = 0;
    for (const auto& e : v.enemies) {
        const float dx = std::abs(e.position.x - me.x), dz = std::abs(e.position.z - me.z);
        if (dx < 2.5f && dz < 1.0f) ++nearby;
        if (e.state == UNITSTATE::ATTACK && dx < settings_.guardDistance && dz < settings_.depthTolerance + 0.4f &&
            (!threat || dx < std::abs(threat->position.x - me.x)))
            threat = &e;
    }
    const bool armed = v.combat && v.combat->currentWeapon;
    // An enemy who attacks from just out of reach would hold the guard up for ever: after a few
    // guards with no blow struck in between, the bot presses on through the next attacks.
    if (now < pressOnUntil_) threat = nullptr;
    if (threat && threat->unblockable) {
        // A blow a guard cannot stop (a slam): get out of its reach along the street.
        hold(kDefend, false);
        const float away = me.x >= threat->position.x ? 1.0f : -1.0f;
        walkTo(v, {threat->position.x + away * (settings_.guardDistance + 1.5f), me.y, me.z}, 0.3f, 10.0f);
        return;
    }
    if (threat) {
        guarding_ = true;
        // The guard holds only towards the side the fighter faces: turn to the attacker first.
        const float towards = sign(threat->position.x - me.x);
        const bool facing = !v.combat || towards == 0 ||
                            static_cast<float>(static_cast<int>(v.combat->currentDirection)) == towards;
        stick(facing ? glm::vec2(0, 0) : glm::vec2(-towards, 0));
        hold(kDefend, true);
        return;
    }
    hold(kDefend, false);
    if (guarding_) {
        // The attack is spent: hit back at once, before the next one winds up.
        guarding_ = false;
        nextAttack_ = Time::time();
        if (++guardsInARow_ >= 4) pressOnUntil_ = now + 1.0, guardsInARow_ = 0;
    }

    // A falling box above the fighter: step out from under it along the depth.
    if (v.warning && std::abs(v.warning->x - me.x) < 1.3f && std::abs(v.warning->z - me.z) < 1.3f) {
        const float away = me.z >= v.warning->z ? 1.0f : -1.0f;
        walkTo(v, {me.x, me.y, v.warning->z + away * 1.8f}, 10.0f, 0.2f);
        return;
    }

    const View::Unit* target = nullptr;
    float best = 1e9f;
    for (const auto& e : v.enemies) {
        const float d = std::abs(e.position.x - me.x) + 2.0f * std::abs(e.position.z - me.z);
        if (d < best) best = d, target = &e;
    }

    // An item within reach and nothing hitting the fighter: pick it up on the way.
    if (!armed && v.combat) {
        const glm::vec3* item = nullptr;
        float itemBest = settings_.itemReach;
        for (const auto& p : v.items) {
            // An item that fell under a prop (a car's drop) cannot be reached.
            const bool underProp = std::any_of(v.enemies.begin(), v.enemies.end(), [&](const View::Unit& e) {
                return e.halfLength > 0 && std::abs(p.x - e.position.x) < e.halfLength + 0.3f &&
                       std::abs(p.z - e.position.z) < 1.2f;
            });
            if (underProp) continue;
            const float d = std::abs(p.x - me.x) + std::abs(p.z - me.z);
            if (d < itemBest) itemBest = d, item = &p;
        }
        // An item it cannot reach (something lies in the way) is given up after a while.
        if (!item || now < ignoreItemsUntil_) itemSince_ = -1;
        else if (itemSince_ < 0) itemSince_ = now;
        else if (now - itemSince_ > 5.0) ignoreItemsUntil_ = now + 10.0, itemSince_ = -1;
        if (now < ignoreItemsUntil_) item = nullptr;
        if (item && (!target || best > 2.5f || itemBest < 1.0f)) {
            if (v.combat->itemInRange) {
                stick({0, 0});
                if (now >= nextAttack_) {
                    tapOnce(kPunch);
                    nextAttack_ = now + settings_.attackInterval;
                }
            } else {
                walkTo(v, *item, 0.2f, 0.15f);
            }
            return;
        }
    }

    // A coin closer than any fight: pick it up.
    {
        const glm::vec3* coin = nullptr;
        float coinBest = settings_.coinReach;
        for (const auto& c : v.coins) {
            const float d = std::abs(c.x - me.x) + std::abs(c.z - me.z);
            if (d < coinBest) coinBest = d, coin = &c;
        }
        if (coin && (!target || coinBest + 1.0f < best)) {
            walkTo(v, *coin, 0.2f, 0.2f);
            return;
        }
    }

    if (!target) {
        // Nothing to fight on screen: walk on into the next area once it opens.
        if (waitingSince_ < 0) waitingSince_ = now;
        if (v.walkOnArea) walkTo(v, {v.walkOnArea->x, me.y, me.z}, 0.3f, 10.0f);
        else if (v.captive) walkTo(v, *v.captive, 0.3f, 0.3f);
        else if (v.handPointer || now - waitingSince_ > 2.0) stick({1, 0});  // on: screen right
        else stick({0, 0});
        return;
    }
    waitingSince_ = -1;

    const float side = me.x >= target->position.x ? 1.0f : -1.0f;
    const glm::vec3 spot{target->position.x + side * (settings_.strikeDistance + target->halfLength), me.y,
                         target->position.z};
    const bool inLine = std::abs(spot.x - me.x) <= settings_.strikeSlack + 0.25f &&
                        std::abs(spot.z - me.z) <= settings_.depthTolerance;
    if (!inLine) {
        walkTo(v, spot, settings_.strikeSlack, settings_.depthTolerance * 0.4f);
        return;
    }
    // Face the enemy: a world x sign the fighter looks along.
    const float wanted = sign(target->position.x - me.x);
    if (v.combat && wanted != 0 && static_cast<float>(static_cast<int>(v.combat->currentDirection)) != wanted) {
        stick({-wanted, 0});  // screen x is world −x
        return;
    }
    stick({0, 0});
    attack(v, nearby, target->maxHp >= settings_.toughEnemy);
}

void AutoplayBot::attack(const View& v, int nearby, bool tough) {
    const double now = Time::time();
    if (now < nextAttack_) return;
    nextAttack_ = now + settings_.attackInterval;
    guardsInARow_ = 0;
    const bool armed = v.combat && v.combat->currentWeapon;
    if ((nearby >= 2 || tough) && v.megaReady && !armed) {
        tapOnce(kMega);
        return;
    }
    // Three punches, then three kicks: the chains run on while the presses fall in their window.
    static constexpr const char* pattern[] = {kPunch, kPunch, kPunch, kKick, kKick, kKick};
    tapOnce(armed ? kPunch : pattern[comboStep_ % 6]);
    ++comboStep_;
}

void AutoplayBot::walkTo(const View& v, glm::vec3 target, float slackX, float slackZ) {
    const glm::vec3 me = v.playerPos;
    const float dx = target.x - me.x, dz = target.z - me.z;
    glm::vec2 dir{0.0f};
    if (std::abs(dx) > slackX) dir.x = -std::clamp(dx / 0.6f, -1.0f, 1.0f);
    if (std::abs(dz) > slackZ) dir.y = -std::clamp(dz / 0.6f, -1.0f, 1.0f);

    // Not getting closer for a while (something in the way): a detour along the depth.
    const double now = Time::time();
    const float distance = std::abs(dx) + std::abs(dz);
    if (dir == glm::vec2(0.0f) || distance < bestDistance_ - 0.1f) {
        bestDistance_ = dir == glm::vec2(0.0f) ? 1e9f : distance;
        stuckSince_ = now;
    } else if (now - stuckSince_ > 1.5) {
        // Towards the middle of the road, where nothing stands; from the middle, either way.
        if (std::abs(me.z) > 0.5f) sidestep_ = me.z > 0 ? -1.0f : 1.0f;
        else sidestep_ = sidestep_ > 0 ? -1.0f : 1.0f;
        sidestepUntil_ = now + 0.6;
        stuckSince_ = now;
        bestDistance_ = distance;
    }
    if (now < sidestepUntil_ && dir != glm::vec2(0.0f)) dir.y = -sidestep_;
    stick(dir);
}

void AutoplayBot::stick(glm::vec2 direction) {
    if (direction == stick_) return;
    stick_ = direction;
    input_.setStick(direction);
}

void AutoplayBot::hold(const char* control, bool on) {
    if (on == defending_) return;
    defending_ = on;
    if (on) input_.press(control);
    else input_.release(control);
}

void AutoplayBot::tapOnce(const std::string& control) { input_.tap(control); }

void AutoplayBot::letGo() {
    stick({0, 0});
    hold(kDefend, false);
}

}  // namespace bb
