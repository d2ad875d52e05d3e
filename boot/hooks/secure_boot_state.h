// What the security pages show of Secure Boot and of the TPM; it is gathered whenever setup's values are replaced.
#pragma once

#include "platform/base/status.h"

namespace boot {

// Rates each key database. A malformed one leaves all the ratings as they were.
Status UpdateSecureBootState();

Status UpdateTpmSetupState();

}  // namespace boot
