// The form in which setup passwords are stored, and the one test of whether a typed password is the stored one.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace boot {

// The default of kHookPasswordEncode: replaces the whole characters of a zero-padded field by a salted, one-way digest
// of their upper-case form.
void EncodePassword(MutableByteSpan field);

// Case is ignored. The field may hold the encoded form or the plain one; all zeros is no password, and matches nothing.
bool IsStoredPassword(TextView typed, ByteSpan field);

}  // namespace boot
