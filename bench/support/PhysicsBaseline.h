#pragma once
// A Bullet world of walking units on a ground, driven directly without the engine's physics
// layer: the floor that bench/PhysicsBench.cpp measures our world against. Bench-only.
#include <memory>

#include <glm/glm.hpp>

namespace bb {

class PhysicsBaseline {
public:
    /// A 200 × 1 × 20 m ground and `units` capsules (radius 0.3 m, 1.8 m tall, rotation
    /// frozen) in rows, as bench_units() in the bench lays them out.
    explicit PhysicsBaseline(int units);
    ~PhysicsBaseline();
    PhysicsBaseline(const PhysicsBaseline&) = delete;
    PhysicsBaseline& operator=(const PhysicsBaseline&) = delete;

    /// Sets every unit's walking velocity (x speed, keeping its vertical speed), then steps 0.02 s.
    void step(const float* walkSpeeds);
    glm::vec3 unitPosition(int i) const;

    /// Bullet's own queries, counting what they find.
    int contactTestBox(glm::vec3 center, glm::vec3 halfExtents);
    int contactTestSphere(glm::vec3 center, float radius);
    int contactTestCapsule(glm::vec3 center, float radius, float height);
    int aabbTest(glm::vec3 lo, glm::vec3 hi);
    bool rayTest(glm::vec3 from, glm::vec3 to);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bb
