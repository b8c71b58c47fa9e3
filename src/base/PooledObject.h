#pragma once
// What a pooled object's component may implement to hear that the pool has handed it out.
namespace bb {

class PooledObject {
public:
    virtual ~PooledObject() = default;
    /// Just taken from the pool, placed and active.
    virtual void OnObjectSpawn() = 0;
};

}  // namespace bb
