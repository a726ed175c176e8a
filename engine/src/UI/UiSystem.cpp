/*
 * Lays out the canvases, turns pointer input into enter, exit and click calls, and emits the
 * interface's draw quads. Layout yields one back-to-front list that drawing reads forwards and hit
 * tests read backwards, so what is painted on top is also what a finger hits. BeginFrame replays
 * the pointer actions, reconciles them with the input state, updates pressed looks, runs the
 * clicks and then moves the keyboard focus. Window coordinates grow downwards and canvas
 * coordinates upwards; WindowToCanvas and CanvasToWindow convert between them.
 */
#include "UiSystem.hpp"

#include <algorithm>

#include "Render/AtlasPacker.hpp"
#include "Render/DrawList.hpp"
#include "Render/Letterbox.hpp"
#include "Render/RenderSystem.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/TextLabel.hpp"

namespace engine {

WARPLING_MODULE(UiSystem, 200)

static_assert(PointerAction::MOUSE == PointerEvent::MOUSE_POINTER_ID);

namespace {
bool Shows(const Component* c) { return c && c->IsEnabled(); }
bool IsTarget(const Image* i) { return Shows(i) && i->IsRaycastTarget(); }
// The drawn area of the window: the canvas is laid out in it, and fingers are read against it.
RenderModule::Viewport ViewOf(Engine& engine) {
  if (auto* render = engine.FindModule<RenderModule>()) return render->GetViewport();
  // Without a render module the view is fitted to the window, so layout and hit tests still have
  // an area to work in.
  return Letterbox::Fit(engine.GetInput().WindowSize());
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : UiModule(engine) { engine.SetUiQuery(this); }

UiSystem::~UiSystem() {
  // Cleared only if it still points here, so a query set by someone else survives.
  if (GetEngine().GetUiQuery() == this) GetEngine().SetUiQuery(nullptr);
}

UiSystem* UiSystem::Of(Engine& engine) { return engine.FindModule<UiSystem>(); }

Vec2 UiSystem::Reference(Engine& engine) {
  const auto& project = engine.GetAssets().Project();
  return {static_cast<float>(project.referenceWidth), static_cast<float>(project.referenceHeight)};
}

Vec2 UiSystem::CanvasSize(Engine& engine) { return Letterbox::CanvasSize(ViewOf(engine), Reference(engine)); }

// The insets are the window's; where bars already push the view in, only
// what reaches past them into the view counts.
RectTransform::Rect UiSystem::SafeRect(Engine& engine) {
  const auto vp = ViewOf(engine);
  const Vec2 window = engine.GetInput().WindowSize(), canvas = CanvasSize(engine);
  const InputState::SafeInsets in = engine.GetInput().SafeArea();
  const float s = Letterbox::Scale(vp, Reference(engine));
  // With an inset of 50, a bar of 30 and scale 2, (50 - 30) / 2 = 10 canvas pixels are lost; an
  // inset of 20 lies wholly within the bar and costs nothing.
  const float left = std::max(0.0f, in.left - vp.x) / s,
              right = std::max(0.0f, in.right - (window.x - vp.x - vp.w)) / s;
  const float top = std::max(0.0f, in.top - vp.y) / s,
              bottom = std::max(0.0f, in.bottom - (window.y - vp.y - vp.h)) / s;
  // The y is the bottom inset because canvas y grows upwards. Insets larger than the canvas give a
  // size of zero, not a negative one.
  return {left, bottom, std::max(0.0f, canvas.x - left - right), std::max(0.0f, canvas.y - top - bottom)};
}

float UiSystem::Scale() const { return Letterbox::Scale(ViewOf(GetEngine()), Reference(GetEngine())); }

Vec2 UiSystem::WindowToCanvas(Vec2 p) const {
  Engine& engine = GetEngine();
  const auto vp = ViewOf(engine);
  const float s = Scale(), height = CanvasSize(engine).y;
  // The y axis flips: at scale 2 on a canvas 600 high, a point 100 window pixels below the view's
  // top is at 600 - 50 = 550. CanvasToWindow is the exact inverse and must change along with this.
  return {(p.x - vp.x) / s, height - (p.y - vp.y) / s};
}

Vec2 UiSystem::CanvasToWindow(Vec2 c) const {
  Engine& engine = GetEngine();
  const auto vp = ViewOf(engine);
  const float s = Scale(), height = CanvasSize(engine).y;
  return {vp.x + c.x * s, vp.y + (height - c.y) * s};
}

// Parents go in before their children, so children draw over them and are hit first. An inactive
// object hides its whole subtree, while one without a RectTransform is merely left out and its
// children are still visited.
void UiSystem::Visit(SceneObject& o, std::vector<Element>& out) const {
  if (!o.IsActiveSelf()) return;
  if (auto* r = o.GetComponent<RectTransform>()) out.push_back({&o, r->GetRect()});
  for (SceneObject* child : o.GetChildren())
    if (!child->GetComponent<Canvas>()) Visit(*child, out);  // a nested canvas draws by its own order
}

std::vector<UiSystem::Element> UiSystem::Layout() const {
  std::vector<Canvas*> order;
  for (Canvas* c : canvases_)
    if (c->IsEnabled() && c->GetSceneObject().IsActiveInHierarchy()) order.push_back(c);
  // Lowest sorting order first, and the older canvas first among equals, so a newer canvas of the
  // same order ends up on top.
  std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) {
    return a->GetSortingOrder() != b->GetSortingOrder() ? a->GetSortingOrder() < b->GetSortingOrder()
                                                        : a->CreationSequence() < b->CreationSequence();
  });
  std::vector<Element> out;
  const Vec2 canvas = CanvasSize(GetEngine());
  for (Canvas* c : order) {
    SceneObject& root = c->GetSceneObject();
    // Marks where this canvas's elements begin. A root without a RectTransform adds no entry, so
    // the element found there may be a child or missing; hence both checks below.
    const size_t first = out.size();
    Visit(root, out);
    // The canvas itself spans the whole reference area.
    if (first < out.size() && out[first].object == &root) out[first].rect = {0, 0, canvas.x, canvas.y};
  }
  return out;
}

std::vector<SceneObject*> UiSystem::RaycastAll(Vec2 windowPixels) {
  const Vec2 p = WindowToCanvas(windowPixels);
  const auto layout = Layout();
  std::vector<SceneObject*> hits;
  // Walked from the back of the list, so hits come out topmost first and Topmost can take the
  // front. Only the rectangle is tested, so empty pixels of a picture catch the pointer too.
  for (auto it = layout.rbegin(); it != layout.rend(); ++it)
    if (IsTarget(it->object->GetComponent<Image>()) && it->rect.Contains(p)) hits.push_back(it->object);
  return hits;
}

SceneObject* UiSystem::Topmost(Vec2 windowPixels) {
  const auto hits = RaycastAll(windowPixels);
  return hits.empty() ? nullptr : hits.front();
}

// `here`: the enter of a pointer going down, or the exit of one lifting.
void UiSystem::Send(SceneObject* o, bool enter, int pointer, Vec2 at, bool here) {
  // An object that is gone or inactive by now gets no event, not even the exit that would match
  // its enter.
  if (!o || !o->IsActiveInHierarchy()) return;
  // Handles are gathered before any handler runs, because a handler may add or remove components;
  // each one is looked up again just before its call.
  std::vector<Ref<Component>> targets;
  for (auto& c : o->GetAllComponents()) targets.emplace_back(c.get());
  const PointerEvent e{pointer, at, enter && here, !enter && here};
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->IsEnabled()) continue;
    if (enter) GetEngine().Invoke(*c, "OnPointerEnter", [&] { c->OnPointerEnter(e); });
    else GetEngine().Invoke(*c, "OnPointerExit", [&] { c->OnPointerExit(e); });
  }
}

int UiSystem::AddPointerDownListener(std::function<void()> listener) {
  downListeners_.emplace_back(++lastListenerId_, std::move(listener));
  return lastListenerId_;
}

void UiSystem::RemovePointerDownListener(int id) {
  std::erase_if(downListeners_, [id](auto& l) { return l.first == id; });
}

void UiSystem::PointerDown(int id, Vec2 at) {
  // A second down of a pointer already known is treated as a move, which keeps the button it first
  // pressed.
  if (pointers_.count(id)) return PointerMove(id, at);
  // A copy: a listener may remove itself.
  const auto listeners = downListeners_;
  for (auto& [lid, fn] : listeners) fn();
  // Tested after the listeners have run, so a panel they closed or opened is already taken into
  // account.
  SceneObject* top = Topmost(at);
  Pointer& p = pointers_[id];
  p.over = top;
  p.position = at;
  // The picture hit may be a child of the button, so the button is searched for up the hierarchy.
  // A button that is not interactable is never recorded as pressed and so cannot be clicked by
  // this pointer.
  Button* b = top ? top->GetComponentInParent<Button>() : nullptr;
  if (b && b->IsInteractable()) p.pressed = b;
  Send(top, true, id, at, true);
}

void UiSystem::PointerMove(int id, Vec2 at) {
  auto found = pointers_.find(id);
  if (found == pointers_.end()) return;
  found->second.position = at;
  SceneObject* top = Topmost(at);
  SceneObject* was = found->second.over.Get();
  if (top == was) return;
  // Stored before the handlers run, and the iterator is not used after them.
  found->second.over = top;
  Send(was, false, id, at);
  Send(top, true, id, at);
}

// The place it lifted at counts as a last move; a press released over its
// own button clicks it.
void UiSystem::PointerUp(int id, Vec2 at, std::vector<Ref<Button>>& clicked) {
  if (!pointers_.count(id)) return;
  PointerMove(id, at);
  // Copied and erased before the exit is sent, so the pointer no longer exists while handlers run.
  Pointer gone = pointers_[id];
  pointers_.erase(id);
  SceneObject* over = gone.over.Get();
  Button* pressed = gone.pressed.Get();
  // Sliding off and back on before lifting still clicks, because pressed stays set for the
  // pointer's whole life.
  if (pressed && over && over->GetComponentInParent<Button>() == pressed) clicked.emplace_back(pressed);
  Send(over, false, id, at, true);
}

void UiSystem::BeginFrame() {
  InputState& input = GetEngine().GetInput();
  // Handles, since an earlier click may destroy a button that is waiting for its own.
  std::vector<Ref<Button>> clicked;
  // Every action in the order it happened, so a tap within one frame enters
  // and leaves; a click waits until all are through.
  for (const PointerAction& a : input.PointerActions()) {
    switch (a.kind) {
      case PointerAction::Kind::Down:
        PointerDown(a.pointer, a.position);
        break;
      case PointerAction::Kind::Move:
        PointerMove(a.pointer, a.position);
        break;
      case PointerAction::Kind::Up:
        PointerUp(a.pointer, a.position, clicked);
        break;
    }
  }
  // Then the state itself: a pointer's actions may have been lost (a backend
  // dropped them), and elements may have come or gone under a still finger.
  std::map<int, Vec2> live;
  for (const Touch& t : input.Touches())
    if (t.phase != Touch::Phase::Ended) live[t.fingerId] = t.position;
  // The mouse is a pointer only while its button is held; once released it is missing from live
  // and gets lifted below.
  if (input.GetMouseButton()) live[PointerEvent::MOUSE_POINTER_ID] = input.MousePosition();
  // Collected first because PointerUp erases from pointers_, which must not happen while that map
  // is being walked.
  std::vector<std::pair<int, Vec2>> gone;
  for (auto& [id, p] : pointers_)
    if (!live.count(id)) gone.emplace_back(id, p.position);
  for (auto& [id, at] : gone) PointerUp(id, at, clicked);
  // Re-tested where each rests: elements come and go under a still finger.
  for (auto& [id, at] : live) {
    // A pointer whose down was lost starts here, at its present position.
    if (pointers_.count(id)) PointerMove(id, at);
    else PointerDown(id, at);
  }

  // Pressed looks: a button shows pressed while a pointer that went down on
  // it is still over it.
  for (auto& b : shownPressed_)
    if (Button* btn = b.Get()) btn->pressed_ = false;
  // Only the buttons marked last frame are reset, so no walk over all buttons is needed.
  shownPressed_.clear();
  for (auto& [id, p] : pointers_) {
    Button* b = p.pressed.Get();
    SceneObject* over = p.over.Get();
    // A pointer that pressed one button and slid onto another lights up neither; sliding back
    // lights the first again.
    if (b && over && over->GetComponentInParent<Button>() == b) {
      b->pressed_ = true;
      shownPressed_.emplace_back(b);
    }
  }

  for (auto& ref : clicked) {
    Button* b = ref.Get();
    // Asked again here, since an earlier click in this loop may have disabled or hidden this
    // button.
    if (!b || !b->IsInteractable() || !b->IsActiveAndEnabled()) continue;
    GetEngine().Invoke(*b, "Click", [b] { b->Click(); });
  }

  const auto& actions = input.PointerActions();
  const bool pointerWentDown = std::any_of(actions.begin(), actions.end(),
                                           [](const PointerAction& a) { return a.kind == PointerAction::Kind::Down; });
  // Runs after the clicks, so the focus follows any panel they opened or closed.
  focus_.Update(GetEngine(), focusGroups_, pointerWentDown);
}

std::vector<UiElementInfo> UiSystem::Elements() {
  std::vector<UiElementInfo> out;
  const float s = Scale();
  for (const Element& e : Layout()) {
    auto* button = e.object->GetComponent<Button>();
    auto* label = e.object->GetComponent<TextLabel>();
    const bool hasButton = Shows(button), hasLabel = Shows(label);
    // Plain layout objects are skipped: an element is listed for a shown button, a shown label or
    // an image that takes pointers.
    if (!hasButton && !hasLabel && !IsTarget(e.object->GetComponent<Image>())) continue;
    UiElementInfo info;
    info.name = e.object->GetName();
    // The window's top-left corner is the canvas rectangle's upper edge, y + h.
    const Vec2 topLeft = CanvasToWindow({e.rect.x, e.rect.y + e.rect.h});
    info.x = topLeft.x;
    info.y = topLeft.y;
    info.w = e.rect.w * s;
    info.h = e.rect.h * s;
    info.interactable = hasButton && button->IsInteractable();
    // Focused is null while the mark is hidden, so no element then reports focus.
    info.focused = hasButton && button == focus_.Focused();
    if (hasLabel) info.text = label->GetText();
    out.push_back(std::move(info));
  }
  return out;
}

std::optional<Vec2> UiSystem::ElementCenter(const std::string& objectName) {
  std::optional<Vec2> found;
  // The topmost element of that name wins, as a finger would find it.
  for (const Element& e : Layout())
    if (e.object->GetName() == objectName && IsTarget(e.object->GetComponent<Image>()))
      found = CanvasToWindow({e.rect.x + e.rect.w / 2, e.rect.y + e.rect.h / 2});
  // The list runs back to front and later matches overwrite earlier ones, so the last one kept is
  // the topmost. Without a match the result is empty.
  return found;
}

void UiSystem::AppendDraw(DrawList& list) {
  const float s = Scale();
  RenderSystem* render = RenderSystem::Of(GetEngine());
  // Half-texel offsets put the sample points in the middle of white texels, not on the edge of the
  // block.
  constexpr float W = AtlasPacker::WHITE_X + 0.5f, H = AtlasPacker::WHITE_Y + 0.5f;
  const PixelFont* font = render ? render->Font() : nullptr;
  auto drawSprite = [&](SpriteRef sprite, Vec2 tl, float w, float h, Color c) {
    // No sprite means a plain rectangle in the given colour, drawn from the white block on page 0.
    if (!sprite) {
      list.AddRect(0, tl.x, tl.y, w, h, W, H, W + 1, H + 1, c);
      return;
    }
    const SpriteAsset& a = *sprite.asset;
    const SpriteBorder b = render ? render->Store().BorderOf(a) : SpriteBorder{};
    const float u0 = float(a.atlasX), v0 = float(a.atlasY);
    if (!b.Any()) {
      list.AddRect(a.atlasPage, tl.x, tl.y, w, h, u0, v0, u0 + a.width, v0 + a.height, c);
    } else {
      // One sprite pixel of a border covers 100 / pixelsPerUnit reference pixels.
      DrawNineSlice n{tl.x,
                      tl.y,
                      w,
                      h,
                      u0,
                      v0,
                      u0 + a.width,
                      v0 + a.height,
                      b.left,
                      b.top,
                      b.right,
                      b.bottom,
                      100.0f / a.pixelsPerUnit * s};
      // At 50 pixels per unit and scale 1.5, a border pixel covers 100 / 50 * 1.5 = 3 window
      // pixels, however far the middle is stretched.
      list.AddNineSlice(a.atlasPage, n, c);
    }
  };
  for (const Element& e : Layout()) {
    const Vec2 tl = CanvasToWindow({e.rect.x, e.rect.y + e.rect.h});
    const float w = e.rect.w * s, h = e.rect.h * s;
    if (auto* image = e.object->GetComponent<Image>(); Shows(image)) {
      SpriteRef sprite = image->GetSprite();
      // A button on the same object decides which sprite shows, given the image's own.
      if (auto* button = e.object->GetComponent<Button>()) sprite = button->ShownSprite(sprite);
      drawSprite(sprite, tl, w, h, image->GetColor());
    }
    if (auto* label = e.object->GetComponent<TextLabel>(); Shows(label) && !label->GetText().empty() && font) {
      PixelFont::Style style;
      style.pixel = static_cast<float>(font->PixelFor(label->GetFontSize(), s));
      style.align = label->GetAlign();
      style.outline = label->GetOutline().a > 0;
      style.shadow = label->GetShadow().a > 0;
      // Indexed by a quad's layer, so the order must stay shadow 0, outline 1, text 2.
      const Color tint[3] = {label->GetShadow(), label->GetOutline(), label->GetColor()};
      auto quads = font->Layout(label->GetText(), style, tl.x, tl.y, w, h);
      // Whole font pixels round up on a small screen: a text that would then
      // run out of its rectangle steps down a size instead.
      auto wider = [&] {
        // Measured from the rectangle's left edge, so a gap before the text counts as width too.
        float x0 = tl.x, x1 = tl.x;
        for (const PixelFont::Quad& q : quads) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x + q.w);
        return x1 - x0 > w + 0.5f;
      };
      // Stops at size 1, where a long text may still overrun. The half-pixel tolerance keeps
      // rounding from shrinking a text that fits: in a width of 100, 100.4 stays and 101 steps
      // down.
      while (style.pixel > 1 && wider()) {
        style.pixel -= 1;
        quads = font->Layout(label->GetText(), style, tl.x, tl.y, w, h);
      }
      for (const PixelFont::Quad& q : quads)
        list.AddRect(q.page, q.x, q.y, q.w, q.h, q.u0, q.v0, q.u1, q.v1, tint[q.layer]);
    }
  }
  // The focus mark goes over everything, two picture pixels outside its button.
  if (auto mark = focus_.ShownMark(); mark && mark->sprite) {
    // In canvas pixels: at 50 pixels per unit the margin is 4, so a button 80 wide gets a mark 88
    // wide.
    const float margin = 2 * 100.0f / mark->sprite.asset->pixelsPerUnit;
    const auto& r = mark->rect;
    const Vec2 tl = CanvasToWindow({r.x - margin, r.y + r.h + margin});
    drawSprite(mark->sprite, tl, (r.w + 2 * margin) * s, (r.h + 2 * margin) * s, Color{});
  }
}

}  // namespace engine
