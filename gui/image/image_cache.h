// Decodes each picture once and keeps it, however many views show it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gui/image/image_table.h"
#include "platform/base/guid.h"
#include "platform/base/result.h"
#include "platform/gfx/bitmap.h"

namespace gui {

// The image source under which the image-resource service holds the pictures of the GUI.
inline constexpr Guid kGuiImageSource = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// The cache owns the images it returns. A request that cannot be served gives the fallback image, "invalid.png" from
// any volume; there normally is none, so callers must expect null and draw nothing. Failures are not remembered.
class CImageCache {
 public:
  // The boot's: what was decoded ahead of a session, or in an earlier one, is still at hand.
  static CImageCache& Instance();

  CImageCache();

  // A "file://" name, or that of a built-in file.
  const gfx::Bitmap* GetByPath(std::string_view path);

  // Image `id` of the image-resource service. Ids are taken to be unique across sources. Id 0 stands for the firmware
  // file that `source` names.
  const gfx::Bitmap* GetById(const Guid& source, uint16_t id);

  // A copy of `pixels`; what they do not cover stays transparent. It replaces, and destroys, the image that `key` had.
  const gfx::Bitmap* GetFromPixels(std::span<const gfx::Pixel> pixels, int width, int height, const Guid& key);

 private:
  static Result<gfx::Bitmap> LoadFile(std::string_view path);
  static Result<gfx::Bitmap> LoadFvFile(const Guid& file);
  static Result<gfx::Bitmap> LoadResource(const Guid& source, uint16_t id);

  const gfx::Bitmap* Keep(ImageTable& table, ImageTable::Key key, Result<gfx::Bitmap> image);
  const gfx::Bitmap* Fallback() const { return fallback_ ? &*fallback_ : nullptr; }

  Result<gfx::Bitmap> fallback_;
  ImageTable by_path_;
  ImageTable by_id_;
  ImageTable by_guid_;
};

}  // namespace gui
