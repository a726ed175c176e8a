#pragma once
#include <string>

#include "engine/Core/ComponentDescription.hpp"

// The "more games" link: opens the store page in the system's own opener.
class MoreGameHandler : public engine::Component {
  WARPLING_COMPONENT(MoreGameHandler)
 public:
  void OpenMoreGames();

 private:
  std::string playStoreUrl;
  std::string appStoreUrl;
};
