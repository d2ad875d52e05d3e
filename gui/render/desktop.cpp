#include "gui/render/desktop.h"

#include "gui/image/image_cache.h"
#include "platform/base/check.h"
#include "platform/base/lifetime.h"

namespace gui {
namespace {

constexpr int kCursorSize = 32;

struct CurrentDesktop {
  Weak<CDesktop> desktop;
};

Weak<CDesktop>& Current() { return StateOf<Lifetime::kSession, CurrentDesktop>().desktop; }

CView& CreateCursorSprite(CView& parent) {
  CView& cursor = parent.AddChild();
  cursor.SetSize(kCursorSize, kCursorSize);
  cursor.SetPosition({parent.GetWidth() / 2, parent.GetHeight() / 2});
  cursor.SetShowImage(true);
  return cursor;
}

}  // namespace

bool CDesktop::Exists() { return static_cast<bool>(Current()); }

CDesktop& CDesktop::Instance() {
  CHECK(Exists());
  return *Current();
}

CDesktop::CDesktop(CView& screen_root)
    : CComponent(screen_root), tooltip_(Create<CTooltip>(screen_root)), cursor_(CreateCursorSprite(screen_root)) {
  SetOwner(kClass);
  GetView().SetSize(screen_root.GetWidth(), screen_root.GetHeight());
  SetCursorShape(CursorShape::kArrow);
  Current() = this;
}

void CDesktop::SetCursorShape(CursorShape shape) {
  cursor_.SetImageById(kGuiImageSource, static_cast<uint16_t>(shape));
}

}  // namespace gui
