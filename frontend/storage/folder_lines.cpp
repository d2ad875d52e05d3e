#include "frontend/storage/folder_lines.h"

#include "platform/base/format.h"

namespace frontend {

Text FolderLine(const DirectoryEntry& entry) {
  const uefi::Time& time = entry.modified;
  const Text when = Format(u"%02d/%02d/%d %02d:%02d", time.month, time.day, time.year, time.hour, time.minute);
  if (entry.is_folder) return Format(u"%s          %s        %s", when, u"<DIR>", entry.name);
  return Format(u"%s     %10d        %s", when, static_cast<uint32_t>(entry.size), entry.name);
}

Text ParentFolder(TextView path) {
  if (path.size() < 2 || path.find(u'\\') == path.size() - 1) return Text(path);
  const size_t cut = path.rfind(u'\\', path.size() - 2);
  return Text(cut == TextView::npos ? path : path.substr(0, cut + 1));
}

}  // namespace frontend
