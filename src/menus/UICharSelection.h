#pragma once
// The generic fighter selector: the portraits below it, the first chosen at the start, and
// "Left" and "Right" presses stepping to the neighbouring portrait.
#include <cstdint>
#include <string>
#include <vector>

#include "base/InputManager.h"
#include "menus/UISceneLoader.h"
#include "scene/Ref.h"

namespace bb {

class UICharSelectionPortrait;

class UICharSelection : public UISceneLoader {
public:
    std::vector<Ref<UICharSelectionPortrait>> portraits;

    void onBegin() override;
    void onActivate() override;
    void onDeactivate() override;
    void OnInputEvent(const std::string& action, BUTTONSTATE state);
    void OnLeftButtonDown();
    void OnRightButtonDown();
    void SelectPlayer(const Prefab& prefab);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UICharSelection>& t);

private:
    /// The first portrait marked selected, or 0.
    std::size_t current() const;
    void step(int by);
    std::uint64_t inputSub_ = 0;
};

}  // namespace bb
