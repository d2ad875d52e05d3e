/*
 * Fills the flash of the current simulated machine with the generated fonts and pictures, then
 * starts what reads them. The sections have to be there before the font table loads.
 */
#include "tests/host/support/gui_assets.h"

#include "board/images/image_service.h"
#include "gui/image/image_cache.h"
#include "gui/text/font_table.h"
#include "tests/host/support/test_files.h"
#include "tests/sim/firmware.h"

namespace support {

void InstallGuiAssets() {
  sim::FirmwareVolume& flash = sim::Machine().flash;
  flash.AddRawSection(gui::kTextFont, ReadGenerated("fonts/text.ttf"));
  // The list font is the same file as the text font, so measuring text cannot tell them apart.
  flash.AddRawSection(gui::kListFont, ReadGenerated("fonts/text.ttf"));
  flash.AddRawSection(gui::kMonospacedFont, ReadGenerated("fonts/monospaced.ttf"));
  flash.AddRawSection(gui::kGuiImageSource, ReadGenerated("art/images.bin"));
  CHECK(IsOk(board::StartImageService()));
  gui::FontTable::Instance().LoadFrontEndFonts();
}

}  // namespace support
