/*
 * Checks how CImageCache finds, keeps and replaces images from files, from the firmware and from
 * raw pixels. The tests compare the returned pointers, since the same pointer twice means that the
 * cached bitmap was handed out again. Sources are added or removed between lookups, so the order
 * of the steps is part of what is tested.
 */
#include "gui/image/image_cache.h"

#include "art/images.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/gui_assets.h"
#include "tests/host/support/printers.h"
#include "tests/host/support/test_files.h"
#include "tests/sim/firmware.h"
#include "tests/sim/volume.h"

namespace gui {
namespace {

using testing::ElementsAre;

constexpr Guid kOther = "0F0E0D0C-0B0A-4908-8706-050403020100"_guid;

class ImageCacheTest : public testing::Test {
 protected:
  sim::Firmware firmware_;
  sim::Volume stick_;
  Bytes ramp_ = support::ReadFixture("images/ramp.png");
};

TEST_F(ImageCacheTest, KeepsWhatLoadsAndRetriesWhatDoesNot) {
  CImageCache cache;
  const std::string path = "file://" + std::string(300, 'a');
  // Both lookups fail first, and the same keys must load once their sources exist below, so a
  // failure may not be remembered.
  EXPECT_EQ(cache.GetByPath(path), nullptr);
  EXPECT_EQ(cache.GetById(kOther, 0), nullptr);

  stick_.Write(u"\\" + Text(300, u'a'), ramp_);
  firmware_.flash.AddRawSection(kOther, support::ReadFixture("images/ramp_420.jpg"));
  const gfx::Bitmap* from_file = cache.GetByPath(path);
  const gfx::Bitmap* from_flash = cache.GetById(kOther, 0);
  ASSERT_TRUE(from_file && from_flash);
  EXPECT_EQ(stick_.open_files(), 0u);

  // With both sources gone, the images can come only from the cache.
  stick_.Pull();
  firmware_.flash.RemoveFile(kOther);
  EXPECT_EQ(cache.GetByPath(path), from_file);
  EXPECT_EQ(cache.GetById(kOther, 0), from_flash);
}

TEST_F(ImageCacheTest, FailuresGiveTheFallbackWhenAVolumeHasOne) {
  // Despite its name this file holds a good picture, 20 pixels wide, and is the fallback. The GIF
  // beside it is a bare signature without an image.
  stick_.Write(u"\\invalid.png", ramp_);
  stick_.Write(u"\\a.gif", "GIF89a");
  CImageCache cache;
  const gfx::Bitmap* fallback = cache.GetByPath("file://a.gif");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->width(), 20);
  EXPECT_EQ(cache.GetById(kGuiImageSource, art::kCursorArrow), fallback);
  EXPECT_EQ(cache.GetFromPixels({}, 1, 1, kOther), fallback);
}

TEST_F(ImageCacheTest, GetsTheArtFromTheBoardByIdAlone) {
  support::InstallGuiAssets();
  auto& service = *uefi::LocateProtocol<uefi::ImageResourceProtocol>();
  EXPECT_OK(service.OpenImageSet(&kGuiImageSource));
  EXPECT_EQ(service.OpenImageSet(&kOther), Status::kNotFound);

  CImageCache cache;
  const gfx::Bitmap* arrow = cache.GetById(kGuiImageSource, art::kCursorArrow);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->bounds(), gfx::IntRect::FromSize(32, 32));
  EXPECT_EQ(arrow->At(3, 9), gfx::kWhite);
  EXPECT_EQ(arrow->At(31, 31), 0u);
  EXPECT_EQ(cache.GetById(kGuiImageSource, 0xFFFF), nullptr);

  EXPECT_OK(service.CloseImageSet(&kGuiImageSource));
  // The set is closed and the GUID is a different one, yet the same bitmap comes back, so the id
  // alone finds it.
  EXPECT_EQ(cache.GetById(kOther, art::kCursorArrow), arrow);
}

TEST_F(ImageCacheTest, AsksForTwoBlocksOfIdsAsASeries) {
  // Static because the protocol's functions are plain pointers with no context, and a local struct
  // cannot use the test's automatic variables.
  static std::vector<int> indices;
  uefi::ImageResourceProtocol service{};
  struct Operations {
    static Status EFIAPI GetImage(const Guid*, uint16_t, const void**, size_t*) {
      // Reports success without filling in an image; the cache must still return null for it.
      indices.push_back(-1);
      return Status::kSuccess;
    }
    static Status EFIAPI GetSeriesImage(const Guid*, uint16_t, uint32_t series, uint32_t index, const void**, size_t*) {
      EXPECT_EQ(series, 28u);
      indices.push_back(index);
      return Status::kNotFound;
    }
  };
  service.GetImage = Operations::GetImage;
  service.GetSeriesImage = Operations::GetSeriesImage;
  const auto installed = uefi::InstalledProtocol::Install(&service);

  CImageCache cache;
  // Ids 2385 to 2414 and 2415 to 2444 each map to indices 0 to 29 of a series: 2414 - 2385 = 29,
  // and 2415 starts again at 0. The ids on either side, 2384 and 2445, take the plain call,
  // recorded as -1.
  for (const uint16_t id : {2384, 2385, 2414, 2415, 2444, 2445}) EXPECT_EQ(cache.GetById(kOther, id), nullptr);
  EXPECT_THAT(indices, ElementsAre(-1, 0, 29, 0, 29, -1));
}

TEST_F(ImageCacheTest, PixelsReplaceTheirKeysImageAndAreCutToSize) {
  CImageCache cache;
  constexpr gfx::Pixel kPixels[] = {1, 2, 3};
  EXPECT_THAT(cache.GetFromPixels(kPixels, 2, 1, kOther)->pixels(), ElementsAre(1, 2));
  const gfx::Bitmap* second = cache.GetFromPixels(kPixels, 2, 2, kOther);
  // Four pixels are needed and three are given, so the last one is filled with 0. In the 2 x 1
  // image above, the third is dropped.
  EXPECT_THAT(second->pixels(), ElementsAre(1, 2, 3, 0));
  EXPECT_EQ(cache.GetById(kOther, 0), second);
}

}  // namespace
}  // namespace gui
