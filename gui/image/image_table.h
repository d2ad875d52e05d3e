// A hash table of bitmaps keyed by bytes. A bitmap stays at its address until its key is given another.
#pragma once

#include <cstddef>
#include <span>

#include "platform/gfx/bitmap.h"

namespace gui {

class ImageTable {
 public:
  using Key = std::span<const std::byte>;

  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;
  ~ImageTable();

  const gfx::Bitmap* Find(Key key) const;
  const gfx::Bitmap* Put(Key key, gfx::Bitmap image);

 private:
  struct Record;

  Record* FindRecord(Key key) const;

  Record* records_ = nullptr;
};

}  // namespace gui
