// Every way of booting. Each returns only when the boot fails or the image that it started returns.
#pragma once

#include <span>

#include "boot/options/boot_entries.h"

namespace boot {

inline constexpr Guid kBeforeStartEvent = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;

// Whether a failure is reported to the platform as an error code.
enum class ReportFailure : bool { kNo, kYes };

Status LaunchBootOption(const DevicePath& path, ByteSpan optional_data, ReportFailure report);

// `order` is what remains of the boot order from this option on; a legacy boot may go on to those by itself.
Status LaunchBootOptionByNumber(uint16_t number, std::span<const uint16_t> order = {});

// kNotFound without any option, kOutOfResources for an index past the last entry.
Status BootPopupEntry(size_t index, EntryOrder order);

// These two try one volume after the other until a launch succeeds; kUnsupported when there is no volume.
Status BootFvFile(const Guid& file);
Status BootFilePathList(TextView paths);  // Separated by '|'.

}  // namespace boot
