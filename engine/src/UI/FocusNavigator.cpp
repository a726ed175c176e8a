#include "FocusNavigator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/UI/FocusGroup.hpp"

namespace engine {

namespace {
// The stick moves the focus once per push past this, and again after it came
// back inside the rest zone.
constexpr float STICK_PUSH = 0.5f, STICK_REST = 0.3f;

Vec2 Centre(const RectTransform::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

RectTransform::Rect RectOf(const Button& b) {
  auto* r = b.GetSceneObject().GetComponent<RectTransform>();
  return r ? r->GetRect() : RectTransform::Rect{};
}

bool Usable(const Button* b) {
  return b && b->IsActiveAndEnabled() && b->IsInteractable() && b->GetSceneObject().GetComponent<RectTransform>();
}

// Top row first, then left to right: the order Tab walks.
bool ReadsBefore(const Button* a, const Button* b) {
  const auto ra = RectOf(*a), rb = RectOf(*b);
  const float ya = ra.y + ra.h, yb = rb.y + rb.h;
  if (std::fabs(ya - yb) > 1) return ya > yb;
  return ra.x < rb.x;
}

bool AnyKeyDown(const InputState& in, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (in.GetKeyDown(k)) return true;
  return false;
}
bool AnyPadDown(const InputState& in, std::initializer_list<const char*> places) {
  for (const char* p : places)
    if (in.GetGamepadButtonDown(p)) return true;
  return false;
}
}  // namespace

FocusGroup* FocusNavigator::TopGroup(const std::vector<FocusGroup*>& groups) {
  FocusGroup* best = nullptr;
  int bestOrder = 0;
  for (FocusGroup* g : groups) {
    if (!g->IsActiveAndEnabled()) continue;
    const Canvas* canvas = g->GetSceneObject().GetComponentInParent<Canvas>();
    const int order = canvas ? canvas->GetSortingOrder() : 0;
    // Ties go to the later one: a panel opened over a screen of the same order.
    if (!best || order > bestOrder || (order == bestOrder && g->CreationSequence() > best->CreationSequence())) {
      best = g;
      bestOrder = order;
    }
  }
  return best;
}

std::vector<Button*> FocusNavigator::Navigable(FocusGroup& group) {
  std::vector<Button*> out;
  for (Button* b : group.GetSceneObject().GetComponentsInChildren<Button>())
    if (Usable(b)) out.push_back(b);
  std::stable_sort(out.begin(), out.end(), ReadsBefore);
  return out;
}

void FocusNavigator::Press(Engine& engine, Button& button) {
  std::vector<Ref<Component>> parts;
  for (auto& c : button.GetSceneObject().GetAllComponents()) parts.emplace_back(c.get());
  bool handled = false;
  for (auto& ref : parts) {
    Component* c = ref.Get();
    if (!c || !c->IsEnabled() || c == &button) continue;
    engine.Invoke(*c, "OnSubmit", [&] { handled = c->OnSubmit() || handled; });
  }
  if (!handled) engine.Invoke(button, "Click", [&] { button.Click(); });
}

Button* FocusNavigator::Step(const std::vector<Button*>& buttons, Vec2 direction) const {
  const Vec2 from = Centre(lastRect_);
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : buttons) {
    if (b == focused_.Get()) continue;
    const Vec2 d = Centre(RectOf(*b)) - from;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along < 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a nearer one off to the side.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

Button* FocusNavigator::Nearest(const std::vector<Button*>& buttons, Vec2 from) const {
  Button* best = nullptr;
  float bestDistance = 0;
  for (Button* b : buttons) {
    const Vec2 d = Centre(RectOf(*b)) - from;
    const float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) {
      best = b;
      bestDistance = distance;
    }
  }
  return best;
}

Vec2 FocusNavigator::StickPush(Vec2 stick) {
  if (std::fabs(stick.x) < STICK_REST && std::fabs(stick.y) < STICK_REST) stickArmed_ = true;
  if (!stickArmed_) return {};
  if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < STICK_PUSH) return {};
  stickArmed_ = false;
  if (std::fabs(stick.x) >= std::fabs(stick.y)) return {stick.x > 0 ? 1.0f : -1.0f, 0};
  return {0, stick.y > 0 ? 1.0f : -1.0f};
}

void FocusNavigator::Update(Engine& engine, const std::vector<FocusGroup*>& groups, bool pointerWentDown) {
  InputState& in = engine.GetInput();
  if (pointerWentDown) shown_ = false;
  FocusGroup* group = TopGroup(groups);
  const Vec2 push = StickPush(in.GamepadStick());
  if (!group) {
    // Nothing answers the keys (a level being played): a panel opened again starts afresh.
    if (FocusGroup* old = group_.Get()) old->lastFocused = nullptr;
    group_ = nullptr;
    focused_ = nullptr;
    return;
  }
  const auto buttons = Navigable(*group);
  auto has = [&](Button* b) { return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
  if (group != group_.Get()) {
    // A new screen or panel on top: its remembered focus, its first, or the first in reading order.
    if (FocusGroup* old = group_.Get()) old->lastFocused = focused_;
    group_ = group;
    Button* start = group->lastFocused.Get();
    if (!has(start)) start = group->GetFirstFocus().Get();
    if (!has(start)) start = buttons.empty() ? nullptr : buttons.front();
    focused_ = start;
    // Opened from the keyboard or a pad (Escape's pause panel): the mark shows at once.
    if (!in.UsingPointer()) shown_ = true;
  } else if (!has(focused_.Get())) {
    // The focused button went away or was disabled (the last page's arrow): the nearest one takes over.
    focused_ = Nearest(buttons, Centre(lastRect_));
  }
  if (Button* f = focused_.Get()) lastRect_ = RectOf(*f);

  if (suspended_) return;
  Vec2 direction = push;
  if (AnyKeyDown(in, {"Up", "W"}) || AnyPadDown(in, {"DpadUp"})) direction = {0, 1};
  if (AnyKeyDown(in, {"Down", "S"}) || AnyPadDown(in, {"DpadDown"})) direction = {0, -1};
  if (AnyKeyDown(in, {"Left", "A"}) || AnyPadDown(in, {"DpadLeft"})) direction = {-1, 0};
  if (AnyKeyDown(in, {"Right", "D"}) || AnyPadDown(in, {"DpadRight"})) direction = {1, 0};
  const bool tab = in.GetKeyDown("Tab");
  const bool back = tab && (in.GetKey("Left Shift") || in.GetKey("Right Shift"));
  const bool submit = in.GetButtonDown("Submit");
  const bool cancel = in.GetButtonDown("Cancel");
  const bool previousPage = AnyKeyDown(in, {"PageUp", "Q"}) || AnyPadDown(in, {"LeftShoulder"});
  const bool nextPage = AnyKeyDown(in, {"PageDown", "E"}) || AnyPadDown(in, {"RightShoulder"});
  const bool moving = direction.x != 0 || direction.y != 0 || tab;
  if (!moving && !submit && !cancel && !previousPage && !nextPage) return;

  // The first key only shows where the focus is; a press acts at once.
  const bool wasShown = shown_;
  shown_ = true;
  if (moving && wasShown && !buttons.empty()) {
    Button* next = nullptr;
    if (tab) {
      auto it = std::find(buttons.begin(), buttons.end(), focused_.Get());
      const long i = it == buttons.end() ? -1 : it - buttons.begin(), n = long(buttons.size());
      next = buttons[size_t(((back ? i - 1 : i + 1) % n + n) % n)];
    } else {
      next = Step(buttons, direction);
    }
    if (next) {
      focused_ = next;
      lastRect_ = RectOf(*next);
    }
  }
  // The interface takes these presses: the level behind a panel must not jump or pause on them too.
  if (submit) in.ConsumeButtonDown("Submit");
  if (cancel) in.ConsumeButtonDown("Cancel");
  Ref<Button> target;
  if (submit) target = focused_;
  else if (cancel) target = group->GetBackButton();
  else if (previousPage) target = group->GetPreviousPage();
  else if (nextPage) target = group->GetNextPage();
  if (Button* b = target.Get(); Usable(b)) Press(engine, *b);
}

Button* FocusNavigator::Focused() const { return shown_ && group_.Get() ? focused_.Get() : nullptr; }

std::optional<FocusNavigator::Mark> FocusNavigator::ShownMark() const {
  Button* f = Focused();
  if (!f) return std::nullopt;
  return Mark{RectOf(*f), group_->GetFocusSprite()};
}

}  // namespace engine
