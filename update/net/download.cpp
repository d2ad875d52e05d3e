#include "update/net/download.h"

#include <algorithm>

#include "platform/uefi/file.h"
#include "platform/uefi/protocols.h"
#include "update/net/logging.h"
#include "update/net/zip_archive.h"

namespace update {
namespace {

constexpr size_t kLongestPath = 127;
constexpr size_t kLongestFileName = 127;
constexpr TextView kArchiveCopyName = u"\\Download.zip";

// The name comes from the network. As a path it could replace a boot loader on every stick.
bool IsBareBiosFileName(TextView name) {
  const auto is_plain = [](char16_t c) { return c >= u' ' && TextView(u"\\/:*?\"<>|").find(c) == TextView::npos; };
  return name.size() <= kLongestFileName && (name.ends_with(u".CAP") || name.ends_with(u".cap")) &&
         std::all_of(name.begin(), name.end(), is_plain);
}

void CopyFileToUSB(TextView name, ByteSpan content) {
  Log("gStg2BackupFileNames1[0].FileName = %s", name);
  for (const uefi::Handle volume : uefi::LocateHandles<uefi::SimpleFileSystemProtocol>()) {
    if (uefi::IsUsbVolume(volume)) Discard(LogFailure(uefi::ReplaceFile(volume, name, content), "Copy to USB = %r"));
  }
}

}  // namespace

Result<Bytes> DownloadFile(HttpSession& session, std::string_view host, std::string_view path, bool unzip,
                           bool copy_to_usb) {
  Log("Download_File");
  session.out_file_name().clear();
  if (path.size() > kLongestPath) return Status::kInvalidParameter;
  Bytes archive = TRY(LogFailure(session.Get(host, path), "HTTP_RecieveFile Fail"));
  Log("HTTPptr->zipRomSize = %d", archive.size());
  if (!unzip) {
    if (copy_to_usb) session.out_file_name() = kArchiveCopyName;
    return archive;
  }

  ZipEntry entry = TRY(LogFailure(UnzipRom(archive), "File Unzip fail, Status = %r"));
  if (copy_to_usb && IsBareBiosFileName(entry.name)) session.out_file_name() = entry.name;
  return std::move(entry.content);
}

void CopyDownloadToUsb(const HttpSession& session, ByteSpan file) {
  if (!session.out_file_name().empty()) CopyFileToUSB(session.out_file_name(), file);
}

}  // namespace update
