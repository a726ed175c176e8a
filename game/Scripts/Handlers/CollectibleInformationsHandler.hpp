/*
 * Declares a component that joins a data service to a text label: OnStart reads the one and writes
 * the other, with no per-frame work.
 */
#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
}
class DataService;

// The level-select counter of collectibles found: "N/50".
class CollectibleInformationsHandler : public CustomBehaviour {
  WARPLING_COMPONENT(CollectibleInformationsHandler)
 protected:
  void OnStart() override;

 private:
  engine::Ref<DataService> dataService;
  engine::Ref<engine::TextLabel> collectibleTextInfos;
};
