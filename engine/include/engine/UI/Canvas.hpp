#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

// The root of an interface: laid out at the project's reference resolution
// and scaled (letterboxed, like the game view) to the window. Canvases with
// higher sorting orders draw on top and are hit first.
class Canvas : public Component {
  WARPLING_COMPONENT(Canvas)
 public:
  int GetSortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  void OnAttach() override;
  void OnDetach() override;

 private:
  int sortingOrder = 0;
};

}  // namespace engine
