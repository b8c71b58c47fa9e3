#include "animation/AnimationSystem.h"

#include <algorithm>

#include "animation/Animator.h"

namespace bb {

AnimationSystem& AnimationSystem::get() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::add(Animator* animator) {
    // Join whichever engine runs now (tests make a new one each); adding twice is harmless.
    if (Engine* engine = Engine::current()) engine->addSubsystem(this);
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::remove(Animator* animator) { std::erase(animators_, animator); }

void AnimationSystem::animate(float dt) {
    // Events may switch objects off (and so remove animators) while the list is walked.
    const std::vector<Animator*> now = animators_;
    for (Animator* a : now)
        if (std::find(animators_.begin(), animators_.end(), a) != animators_.end()) a->advance(dt);
}

}  // namespace bb
