// Links between pages that can only be made once all of them are known.
#pragma once

#include <vector>

#include "engine/database/records.h"

namespace engine {

// Resolves the references that name another form set or a device, and puts the drivers' pages under the page that
// lists them.
void LinkPages();

// The live pages of the driver whose device path reads as `path`.
std::vector<PageRecord*> FindPagesByDevicePath(TextView path);

}  // namespace engine
