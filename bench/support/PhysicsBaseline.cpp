/*
 * Builds a Bullet world of one static box and a block of upright capsules, moves the capsules at
 * speeds given from outside, and reports what Bullet's own queries find there. The constructor
 * fixes the number of capsules for the object's life. Each step overwrites their horizontal
 * velocity and advances the world once; positions and queries then read the state the last step
 * left. Query shapes are temporary and never join the world.
 */
#include "PhysicsBaseline.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bb {

// Member order matters. The world holds pointers to the four objects above it, so they are built
// before it and destroyed after it, and the bodies go before the shapes they use.
struct PhysicsBaseline::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 10)};
    // Bullet's capsule height leaves out the round ends, so the full height is 1.2 + 2 * 0.3 =
    // 1.8.
    btCapsuleShape unitShape{0.3f, 1.2f};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> units;

    // The world keeps raw pointers to bodies that are destroyed before it, so they are taken out
    // here while both still exist.
    ~Impl() {
        for (auto& u : units) world.removeRigidBody(u.get());
        world.removeRigidBody(ground.get());
    }
};

PhysicsBaseline::PhysicsBaseline(int count) : impl_(std::make_unique<Impl>()) {
    Impl& w = *impl_;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    // A mass of 0 makes the body static, so it needs no inertia.
    btRigidBody::btRigidBodyConstructionInfo g(0, nullptr, &w.groundShape);
    // The box has a half height of 0.5, so this puts its top face at y = 0.
    g.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
    g.m_friction = 0.6f;
    w.ground = std::make_unique<btRigidBody>(g);
    w.world.addRigidBody(w.ground.get());
    for (int i = 0; i < count; ++i) {
        btVector3 inertia;
        w.unitShape.calculateLocalInertia(70, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(70, nullptr, &w.unitShape, inertia);
        info.m_startWorldTransform.setIdentity();
        // Rows of 20 along x, with 0.9 being half the capsule's height so that it starts standing
        // on the ground. Unit 23 is in column 3 of row 1: x = 3 * 1.5 - 15 = -10.5, z = 1 - 5 =
        // -4.
        info.m_startWorldTransform.setOrigin(btVector3((i % 20) * 1.5f - 15.0f, 0.9f, (i / 20) * 1.0f - 5.0f));
        // Bullet multiplies the two frictions by default, so 0 here cancels the ground's 0.6 and
        // contact does not slow the set walking speed.
        info.m_friction = 0.0f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 0, 0));
        // A sleeping body would not be simulated, and setting its velocity does not wake it.
        body->setActivationState(DISABLE_DEACTIVATION);
        w.world.addRigidBody(body.get());
        w.units.push_back(std::move(body));
    }
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
PhysicsBaseline::~PhysicsBaseline() = default;

// The array must hold at least one speed per unit. Keeping y lets gravity build up from step to
// step, while z is forced to 0.
void PhysicsBaseline::step(const float* walkSpeeds) {
    Impl& w = *impl_;
    for (std::size_t i = 0; i < w.units.size(); ++i) {
        btVector3 v = w.units[i]->getLinearVelocity();
        w.units[i]->setLinearVelocity(btVector3(walkSpeeds[i], v.y(), 0));
    }
    // With 0 substeps Bullet takes exactly one step of the given length and carries no remainder
    // over to the next call.
    w.world.stepSimulation(0.02f, 0, 0.02f);
}

glm::vec3 PhysicsBaseline::unitPosition(int i) const {
    const btVector3& p = impl_->units[static_cast<std::size_t>(i)]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

namespace {
// Counts contact points, not bodies: one body touching the probe in several places adds several.
struct Count : btCollisionWorld::ContactResultCallback {
    int n = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++n;
        return 0;
    }
};

int contactTest(btDiscreteDynamicsWorld& world, btCollisionShape& shape, glm::vec3 c) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.getWorldTransform().setIdentity();
    probe.getWorldTransform().setOrigin(btVector3(c.x, c.y, c.z));
    Count count;
    world.contactTest(&probe, count);
    return count.n;
}
}  // namespace

int PhysicsBaseline::contactTestBox(glm::vec3 center, glm::vec3 half) {
    btBoxShape shape(btVector3(half.x, half.y, half.z));
    return contactTest(impl_->world, shape, center);
}

int PhysicsBaseline::contactTestSphere(glm::vec3 center, float radius) {
    btSphereShape shape(radius);
    return contactTest(impl_->world, shape, center);
}

int PhysicsBaseline::contactTestCapsule(glm::vec3 center, float radius, float height) {
    btCapsuleShape shape(radius, height);
    return contactTest(impl_->world, shape, center);
}

// Compares bounding boxes only, so a body can be counted although its actual shape lies outside
// the given box. The ground counts too.
int PhysicsBaseline::aabbTest(glm::vec3 lo, glm::vec3 hi) {
    struct Cb : btBroadphaseAabbCallback {
        int n = 0;
        bool process(const btBroadphaseProxy*) override {
            ++n;
            return true;
        }
    } cb;
    impl_->broadphase.aabbTest(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z), cb);
    return cb.n;
}

bool PhysicsBaseline::rayTest(glm::vec3 from, glm::vec3 to) {
    btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    impl_->world.rayTest(a, b, cb);
    return cb.hasHit();
}

}  // namespace bb
