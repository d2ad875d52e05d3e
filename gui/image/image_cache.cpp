/*
 * Finds pictures by path, by resource id or by GUID, and loads and decodes those that are not yet
 * in the table for that kind of key. The loaders return a Result, and Keep turns it into either a
 * stored image or the fallback. GetFromPixels skips the lookup and stores a new copy each time it
 * succeeds.
 */
#include "gui/image/image_cache.h"

#include <algorithm>

#include "gui/image/image_decoder.h"
#include "platform/base/lifetime.h"
#include "platform/base/text.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "port/port_file.h"

namespace gui {
namespace {

constexpr std::string_view kFallbackPath = "file://invalid.png";

// Room for the largest picture, uncompressed, with its headers.
constexpr uint64_t kMaxFileSize = kMaxImagePixels * sizeof(gfx::Pixel) + 0x10000;

// Two blocks of ids that the service is asked for as members of a series. Each block counts from 0.
constexpr uint16_t kFirstSeriesId = 2385;
constexpr uint16_t kSeriesBlockSize = 30;
constexpr uint16_t kSeriesBlocks = 2;
constexpr uint32_t kSeries = 28;

}  // namespace

CImageCache& CImageCache::Instance() { return StateOf<Lifetime::kBoot, CImageCache>(); }

// The fallback is loaded once, here; if that fails, Fallback() gives null from then on.
CImageCache::CImageCache() : fallback_(LoadFile(kFallbackPath)) {}

const gfx::Bitmap* CImageCache::GetByPath(std::string_view path) {
  if (const gfx::Bitmap* known = by_path_.Find(AsciiBytes(path))) return known;
  return Keep(by_path_, AsciiBytes(path), LoadFile(path));
}

const gfx::Bitmap* CImageCache::GetById(const Guid& source, uint16_t id) {
  // Non-zero ids are looked up without their source. Firmware files share by_guid_ with
  // GetFromPixels, so the same GUID used for both names one entry.
  ImageTable& table = id != 0 ? by_id_ : by_guid_;
  const ByteSpan key = id != 0 ? BytesOf(id) : BytesOf(source);
  if (const gfx::Bitmap* known = table.Find(key)) return known;
  return Keep(table, key, id != 0 ? LoadResource(source, id) : LoadFvFile(source));
}

const gfx::Bitmap* CImageCache::GetFromPixels(std::span<const gfx::Pixel> pixels, int width, int height,
                                              const Guid& key) {
  if (pixels.empty()) return Fallback();
  std::optional<gfx::Bitmap> image = gfx::Bitmap::Create(width, height);
  // The failure paths return before Put, so the image that `key` had stays valid.
  if (!image) return Fallback();
  std::copy_n(pixels.begin(), std::min(pixels.size(), image->pixels().size()), image->pixels().begin());
  return by_guid_.Put(BytesOf(key), *std::move(image));
}

Result<gfx::Bitmap> CImageCache::LoadFile(std::string_view path) {
  port::PortFile file = TRY(port::PortFileOpenRead(path));
  // Checked before reading, so that an oversized file is never loaded into memory.
  if (file.Size() > kMaxFileSize) return Status::kUnsupported;
  return DecodeImage(TRY(file.ReadAll()));
}

Result<gfx::Bitmap> CImageCache::LoadFvFile(const Guid& file) { return DecodeImage(TRY(uefi::ReadFvRawSection(file))); }

Result<gfx::Bitmap> CImageCache::LoadResource(const Guid& source, uint16_t id) {
  const auto* service = uefi::LocateProtocol<uefi::ImageResourceProtocol>();
  if (service == nullptr) return Status::kNotFound;
  const void* data = nullptr;
  size_t size = 0;
  // Ids below the first wrap to large values, so one comparison tests both ends: 2384 gives 65535
  // and goes to GetImage. Id 2420 gives place 35, which is number 5 of the second block.
  const auto place = static_cast<uint16_t>(id - kFirstSeriesId);
  const Status status = place < kSeriesBlocks * kSeriesBlockSize
                            ? service->GetSeriesImage(&source, id, kSeries, place % kSeriesBlockSize, &data, &size)
                            : service->GetImage(&source, id, &data, &size);
  if (status != Status::kSuccess || data == nullptr) return Status::kNotFound;
  return DecodeImage(BytesAt(data, size));
}

const gfx::Bitmap* CImageCache::Keep(ImageTable& table, ImageTable::Key key, Result<gfx::Bitmap> image) {
  return image ? table.Put(key, *std::move(image)) : Fallback();
}

}  // namespace gui
