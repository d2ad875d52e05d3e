// Entering and leaving setup, on screens of other sizes too.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "boot/passwords/password_record.h"
#include "driver/hook_table.h"
#include "engine/database/database.h"
#include "engine/hii/form_browser.h"
#include "engine/startup/hooks.h"
#include "frontend/forms.h"
#include "frontend/front_end.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/tree/navigation.h"
#include "gui/render/desktop.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/engine_machine.h"
#include "tests/host/support/ifr_builder.h"
#include "tests/sim/form_driver.h"

namespace frontend {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::IsSupersetOf;
using testing::Not;

// Escape and "Ok" lead to the start page, whose second button leaves setup.
const sim::Steps kQuitWithoutSaving = {sim::Wait(200ms), sim::kEscape, sim::Wait(200ms), sim::kEnter,
                                       sim::Wait(200ms), sim::kRight,  sim::kEnter};

TEST_F(SetupTest, LeavingAndEnteringAgainTenTimesLeavesNothingBehind) {
  const auto run = [this] {
    return machine.Run([] { Discard(engine::AttachedFrontEnd().EnterSetupUi()); }, kQuitWithoutSaving);
  };
  TakeOverFromPost();
  ASSERT_EQ(run(), sim::Ending::kReturned);
  const size_t blocks = machine.pool.blocks();
  const size_t bytes = machine.pool.bytes();
  for (int i = 0; i < 9; ++i) ASSERT_EQ(run(), sim::Ending::kReturned);
  EXPECT_EQ(machine.pool.blocks(), blocks);
  EXPECT_EQ(machine.pool.bytes(), bytes);
  EXPECT_FALSE(gui::CDesktop::Exists());
  EXPECT_EQ(AdvancedRoot(), nullptr);
}

// Another driver's form set has no start tab of the board's: its own first page opens.
TEST_F(SetupTest, SendFormOpensTheFirstTabOfWhatItWasAskedToShow) {
  using namespace support::ifr;
  sim::FormDriver driver;
  driver.blocks[u"Settings"] = Bytes(8);
  const uefi::HiiHandle handle =
      support::Publish(driver, FormSet({VarStore(kStore, "Settings", 8), Form(7, {Numeric({5})})}),
                       {{kFormSetTitle, u"Gadget"}, {7, u"Gadget Page"}, {5, u"Gadget Level"}});
  uefi::FormBrowser2Protocol* browser = engine::FormBrowser2Interface();
  uefi::HiiHandle handles[] = {handle};
  EXPECT_EQ(machine.Start([&] { Discard(browser->SendForm(browser, handles, 1, nullptr, 0, nullptr, nullptr)); },
                          {sim::Wait(300ms)}),
            sim::Ending::kPaused);
  Screenshot("setup_send_form");
  EXPECT_TRUE(ShowsText(u"Gadget"));
  EXPECT_TRUE(ShowsText(u"Gadget Level"));
}

// Counts the pictures asked of the board's service, and whether it holds any set open.
class PictureRequests {
 public:
  PictureRequests() : service_(*uefi::LocateProtocol<uefi::ImageResourceProtocol>()) {
    // Whatever a run that an earlier case left had asked is not counted here.
    asked.clear();
    open = 0;
    get_image = std::exchange(service_.GetImage, GetImage);
    open_image_set = std::exchange(service_.OpenImageSet, OpenImageSet);
    close_image_set = std::exchange(service_.CloseImageSet, CloseImageSet);
  }
  PictureRequests(const PictureRequests&) = delete;
  PictureRequests& operator=(const PictureRequests&) = delete;
  ~PictureRequests() {
    service_.GetImage = get_image;
    service_.OpenImageSet = open_image_set;
    service_.CloseImageSet = close_image_set;
  }

  // Since the last call.
  std::vector<uint16_t> Asked() { return std::exchange(asked, {}); }
  int open_sets() const { return open; }

 private:
  static Status EFIAPI GetImage(const Guid* source, uint16_t id, const void** data, size_t* size) {
    asked.push_back(id);
    return get_image(source, id, data, size);
  }
  static Status EFIAPI OpenImageSet(const Guid* source) {
    ++open;
    return open_image_set(source);
  }
  static Status EFIAPI CloseImageSet(const Guid* source) {
    --open;
    return close_image_set(source);
  }

  static inline std::vector<uint16_t> asked;
  static inline int open = 0;
  static inline decltype(uefi::ImageResourceProtocol::GetImage) get_image;
  static inline decltype(uefi::ImageResourceProtocol::OpenImageSet) open_image_set;
  static inline decltype(uefi::ImageResourceProtocol::CloseImageSet) close_image_set;
  uefi::ImageResourceProtocol& service_;
};

TEST_F(SetupTest, TheFirstFrameShowsEachPictureThatThePostScreenDecodes) {
  PictureRequests requests;
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_THAT(requests.Asked(), IsSupersetOf(PicturesReadAhead()));
}

TEST_F(SetupTest, PicturesDecodedWhileThePostScreenWaitsAreNotAskedForAgain) {
  PictureRequests requests;
  int steps = 0;
  while (engine::AttachedFrontEnd().PrepareAhead()) ++steps;
  EXPECT_GT(steps, 2);
  EXPECT_THAT(requests.Asked(), ElementsAreArray(PicturesReadAhead()));
  EXPECT_EQ(requests.open_sets(), 0);

  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  for (const uint16_t id : requests.Asked()) EXPECT_THAT(PicturesReadAhead(), Not(Contains(id)));
}

class PasswordTest : public SetupTest {
 protected:
  PasswordTest() : SetupTest(/*power_on=*/false) {}

  void PowerOnWithAdministratorPassword() {
    machine.StartBoard();
    boot::SetupPasswordRecord record{};
    const TextView password = u"ADMIN";
    std::memcpy(record.administrator.data(), password.data(), password.size() * sizeof(char16_t));
    machine.variables.SetValue(boot::kPasswordVariableName, boot::kPasswordVariableGuid, record,
                               uefi::kPersistentPrivate);
    ASSERT_OK(machine.PowerOn());
  }
};

// The administrator's password is asked for in text, before setup has the screen.
TEST_F(PasswordTest, ComesBeforeAnythingOfSetup) {
  PowerOnWithAdministratorPassword();
  bool desktop_while_asked = true;
  EXPECT_EQ(Enter({sim::Wait(200ms), [&] { desktop_while_asked = gui::CDesktop::Exists(); }, u"admin", sim::kEnter,
                   sim::Wait(300ms)}),
            sim::Ending::kPaused);
  EXPECT_FALSE(desktop_while_asked);
  EXPECT_TRUE(gui::CDesktop::Exists());
  EXPECT_TRUE(ShowsText(u"Main"));
}

// A board's table that leaves out the hooks of entering setup still has the password asked and the tabs placed.
TEST_F(PasswordTest, IsAskedAlsoWhereTheBoardsTableLeavesItsHookOut) {
  PowerOnWithAdministratorPassword();
  static std::vector<engine::HookRow> table;
  std::ranges::copy_if(driver::BuiltInHooks(), std::back_inserter(table), [](const engine::HookRow& row) {
    return row.id != engine::kHookBeforeSetup.id && row.id != engine::kHookSetupEntry.id;
  });
  engine::UseHookTable(table);
  bool asked = false;
  EXPECT_EQ(Enter({sim::Wait(200ms), [&] { asked = machine.console.Shows(u"Enter Password"); }, u"admin", sim::kEnter,
                   sim::Wait(300ms)}),
            sim::Ending::kPaused);
  EXPECT_TRUE(asked);
  std::vector<engine::FormId> tabs;
  for (const auto& page : TabPages()) tabs.push_back(page->form_id);
  EXPECT_THAT(tabs, IsSupersetOf({10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018}));
}

struct ScreenCase {
  sim::Screen::Resolution mode;
  const char* name;
};

class OtherScreens : public SetupTest, public testing::WithParamInterface<ScreenCase> {};

// The first mode 1024 wide is taken, whatever its height; without one the mode stays. The design is stretched.
TEST_P(OtherScreens, ScaleTheDesign) {
  machine.screen.SetModes({GetParam().mode, {800, 600}});
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  Screenshot(GetParam().name);
  const int width = machine.screen.width();
  const int height = machine.screen.height();
  EXPECT_EQ(width, static_cast<int>(GetParam().mode.width));
  const gui::CView* tab = LastTabItem()->view();
  EXPECT_EQ(tab->GetAbsY(), (81 + 0) * height / 768);
  // The bars reach the right edge, and nothing is drawn below the design.
  EXPECT_EQ(machine.screen.Pixel(width - 1, 720 * height / 768), 0xFF2B2C2D);
}

INSTANTIATE_TEST_SUITE_P(Modes, OtherScreens,
                         testing::Values(ScreenCase{{1280, 1024}, "setup_1280x1024"},
                                         ScreenCase{{1024, 600}, "setup_1024x600"}));

}  // namespace
}  // namespace frontend
