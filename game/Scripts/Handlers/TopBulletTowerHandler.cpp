/*
 * Registers two fields inherited from BulletTower under this component's own type.
 */
#include "Handlers/TopBulletTowerHandler.hpp"

WARPLING_REGISTER(TopBulletTowerHandler) {
  d.Field("bulletSpawn", &TopBulletTowerHandler::bulletSpawn)
      .Field("bulletTemplate", &TopBulletTowerHandler::bulletTemplate);
}
