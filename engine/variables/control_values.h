// Moves the values of single controls, or of a page and the pages that it leads to, between the cache and their stores.
#pragma once

#include "engine/database/records.h"

namespace engine {

// How many bytes a refresh fetches for the control.
size_t GetControlValueWidth(const ControlRecord& control);
// Takes over a value that has changed in the store; for an unchanged one, asks the driver if the question has a
// callback.
Status RefreshControlValue(const ControlRecord& control);

// Writes what can be written, and returns the first error.
Status SavePageValues(PageId page);
Status LoadPageValues(PageId page);

// Whether the control's text is stored encoded.
bool IsPasswordQuestion(const ControlRecord& control);
// `field` is the whole zero-padded field. An empty password stays as it is.
Bytes EncodePasswordText(ByteSpan field);

}  // namespace engine
