/*
 * Stores each bitmap in a heap record of its own, linked into a uthash table, so that growing the
 * table does not move the bitmaps.
 */
#include "gui/image/image_table.h"

#include <uthash.h>

#include <utility>
#include <vector>

namespace gui {

struct ImageTable::Record {
  std::vector<std::byte> key;
  gfx::Bitmap image;
  UT_hash_handle hh;
};

ImageTable::~ImageTable() {
  Record* record = records_;
  HASH_CLEAR(hh, records_);
  while (record != nullptr) delete std::exchange(record, static_cast<Record*>(record->hh.next));
}

const gfx::Bitmap* ImageTable::Find(Key key) const {
  const Record* record = FindRecord(key);
  return record != nullptr ? &record->image : nullptr;
}

const gfx::Bitmap* ImageTable::Put(Key key, gfx::Bitmap image) {
  auto* record = new Record{{key.begin(), key.end()}, std::move(image), {}};
  // uthash does not replace equal keys itself, so the old record must go first.
  if (Record* replaced = FindRecord(key)) {
    HASH_DELETE(hh, records_, replaced);
    delete replaced;
  }
  // uthash keeps only a pointer to the key, hence the record's own copy and not the caller's span.
  HASH_ADD_KEYPTR(hh, records_, record->key.data(), record->key.size(), record);
  return &record->image;
}

ImageTable::Record* ImageTable::FindRecord(Key key) const {
  Record* record = nullptr;
  HASH_FIND(hh, records_, key.data(), key.size(), record);
  return record;
}

}  // namespace gui
