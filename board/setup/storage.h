// The board's setup variables: their first values, their defaults, and the access to those that setup does not read and
// write by itself.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/hii_config_access.h"

namespace board {

// The HII package list of the forms and their strings.
ByteSpan FormPackages();

// Gives a missing variable its defaults, and a short one, left by older firmware, the defaults of its new bytes.
void SeedVariables();

// Hands the setup engine its standard and manufacturing defaults.
void PublishDefaultStores();

// Notes which Secure Boot key databases exist. Setup refines that when it loads values.
void PublishKeyPresence();

Status EFIAPI ExtractConfig(uefi::HiiConfigAccessProtocol* self, const char16_t* request, const char16_t** progress,
                            char16_t** results);
Status EFIAPI RouteConfig(uefi::HiiConfigAccessProtocol* self, const char16_t* configuration,
                          const char16_t** progress);

}  // namespace board
