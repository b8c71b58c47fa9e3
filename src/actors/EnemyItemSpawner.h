#pragma once
// The items an enemy may drop when it dies: with spawnChance per cent, one entry of the list
// at random, thrown up from where the enemy fell. The enemy's death calls instantiateItems.
#include <vector>

#include "scene/Component.h"

namespace bb {

class EnemyItemSpawner : public Component {
public:
    std::vector<Prefab> Spawnitems;  ///< item templates, one drawn at random
    float spawnChance = 100;         ///< per cent; 0 never drops

    void instantiateItems();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<EnemyItemSpawner>& b);
};

}  // namespace bb
