#pragma once
// The animation phase of the frame: advances every active Animator with the scaled frame
// time. It joins the running engine by itself when the first Animator becomes active.
#include <vector>

#include "scene/Engine.h"

namespace bb {

class Animator;

class AnimationSystem final : public Subsystem {
public:
    static AnimationSystem& get();

    void add(Animator* animator);
    void remove(Animator* animator);
    void animate(float dt) override;
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
};

}  // namespace bb
