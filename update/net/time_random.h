// A number that differs from one use to the next, for matching answers to requests. It is no secret.
#pragma once

#include <cstdint>

namespace update {

uint32_t TimeRandom();

}  // namespace update
