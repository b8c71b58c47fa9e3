/*
 * Exposes the unit's state to reflection and registers the component type.
 */
#include "enemies/EnemyActions.h"

namespace bb {

void EnemyActions::reflect(Reflector& r) { r.field("enemyState", enemyState); }

BB_COMPONENT(EnemyActions);

}  // namespace bb
