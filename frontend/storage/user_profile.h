// The page on which the whole set of settings is saved to a USB drive as a ".CMO" file, and loaded from one. The
// board's profile function makes and reads the file's content; this page only moves it between the drive and the
// function. Ctrl+F2 saves a list of every setting, for people to read.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/setup_access.h"

namespace frontend {

// Runs the page until the user leaves it, and then shows the page that was on show before. kLoadError without a USB
// volume.
Status LaunchUserProfile(uefi::ProfileCallback callback);

// Of the folder shown, without the terminator.
inline constexpr size_t kLongestProfilePath = 349;
inline constexpr uint16_t kLongestProfileName = 20;

// The file that a typed name stands for in `folder`: the name and then `suffix`. None for a name that would lead out of
// the folder or name no file, and for a path longer than the page can show.
std::optional<Text> ProfileFilePath(TextView folder, TextView name, TextView suffix);

}  // namespace frontend
