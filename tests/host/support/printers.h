// Readable failure messages for the platform's vocabulary, and short ways to write bytes in tests.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/bytes.h"
#include "platform/base/format.h"
#include "tests/sim/support.h"

inline namespace platform {

inline void PrintTo(Status status, std::ostream* out) { *out << Narrow(Format(u"%r", status)); }
inline void PrintTo(const Guid& guid, std::ostream* out) { *out << Narrow(Format(u"%G", guid)); }

}  // namespace platform

using sim::MakeBytes;

// For a Status or a Result<T>.
#define EXPECT_OK(...) EXPECT_EQ(::try_detail::StatusOf(__VA_ARGS__), ::Status::kSuccess)
#define ASSERT_OK(...) ASSERT_EQ(::try_detail::StatusOf(__VA_ARGS__), ::Status::kSuccess)
