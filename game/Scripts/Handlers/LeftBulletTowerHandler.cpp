/*
 * Exposes the spawn point, bullet template and horizontal speed as designer fields.
 */
#include "Handlers/LeftBulletTowerHandler.hpp"

WARPLING_REGISTER(LeftBulletTowerHandler) {
  d.Field("bulletSpawn", &LeftBulletTowerHandler::bulletSpawn)
      .Field("bulletTemplate", &LeftBulletTowerHandler::bulletTemplate)
      .Field("bulletSpeed", &LeftBulletTowerHandler::bulletSpeed);
}
