// One screen with what the toolkit is built on: wrapped text in five scripts, pictures, the cursor, and an edit box
// with the on-screen keyboard.
#include "gui/containers/page_container.h"
#include "gui/text/text_label.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/value_edit_box.h"
#include "platform/base/log.h"
#include "tests/vm/modules/gui_probe.h"

namespace probe {
namespace {

using namespace gui;

constexpr Guid kPngFile = "5B1C7E40-92D6-4F38-A7E5-0C84D3F61A29"_guid;
constexpr Guid kJpegFile = "5B1C7E41-92D6-4F38-A7E5-0C84D3F61A29"_guid;

constexpr TextView kTexts[] = {
    u"Sélectionnez le périphérique de démarrage, puis enregistrez les modifications.",
    u"Выберите загрузочное устройство, затем сохраните изменения.",
    u"请选择启动设备，然后保存所做的更改并重新启动计算机。",
    u"起動デバイスを選択してから、変更を保存して再起動します。",
    u"부팅 장치를 선택한 다음 변경 사항을 저장하고 다시 시작하십시오.",
};

void AddTexts(CView& page) {
  int x = 20;
  for (const TextView text : kTexts) {
    auto& label = Create<CTextLabel>(page);
    label.GetView().SetForegroundColour(theme::kText);
    label.GetView().SetPosition({x, 20});
    label.GetView().SetWidth(180);
    label.GetView().SetFitHeight(true);
    label.SetText(text);
    x += 200;
  }
}

// Over a white stripe, which shows through what is translucent.
void AddPictures(CView& page) {
  CView& stripe = page.AddChild();
  stripe.SetPosition({0, 280});
  stripe.SetSize(page.GetWidth(), 40);
  stripe.SetBackgroundColour(gfx::kWhite);
  int x = 20;
  for (const Guid* file : {&kPngFile, &kJpegFile}) {
    CView& picture = page.AddChild();
    picture.SetPosition({x, 200});
    picture.SetSize(200, 200);
    ShowImage(picture, ImageRef::File(file));
    x += 240;
  }
}

void AddEditBox(CView& page) {
  static constinit struct : OwnerContext {
  } context;
  auto& box = Add<CValueEditBox>(page, Box(600, 400, 250, 30) + theme::kEditBox + attr::Enabled(true));
  box.SetWidgetData(TextLimits{0, 20});
  box.SetValueKind(ValueKind::kText);
  box.SetBoundValue(Text());
  box.SetOwnerContext(&context);
  box.SetOwnerCallback([](OwnerContext*, const WidgetReport& report) {
    if (report.event == WidgetEvent::kActivated) Log("Probe: entered %s", ValueToText(report.value, ValueKind::kText));
  });
}

void ShowToolkit() {
  CView& page =
      Add<CPageContainer>(CDesktop::Instance().GetView(), Size(1024, 768) + attr::Background(theme::kBand)).GetView();
  AddTexts(page);
  AddPictures(page);
  AddEditBox(page);
  CApplication& application = CApplication::Instance();
  application.FocusFirst();
  application.RunDrawPass();
  Log("Probe: shown");
  application.RunMainLoop();
}

}  // namespace

Status StartToolkitProbe() { return InstallScene<ShowToolkit>(); }

}  // namespace probe
