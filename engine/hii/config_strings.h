// Configuration strings: how a variable that lives in a driver's own storage is read and written.
#pragma once

#include <vector>

#include "engine/database/records.h"

namespace engine {

// Exactly `width` bytes.
Result<Bytes> ReadVariableThroughConfig(const VariableRecord& record, size_t offset, size_t width);
Status WriteVariableThroughConfig(const VariableRecord& record, ByteSpan value);

// Puts `block` into the form browser's copy of a storage. Works only where BrowserCallback does.
Status SetBrowserData(ByteSpan block, const Guid& guid, const char16_t* name);

// "GUID=...&NAME=...&PATH=..."
Result<Text> BuildConfigHeader(const VariableRecord& record);
void AppendOffsetWidth(Text& request, size_t offset, size_t width);
// The full string that HII Config Routing makes of a request and a block.
Result<Text> BlockToConfig(const Text& request, ByteSpan block);
Status RouteConfig(const Text& configuration);

Status ValidateConfigResponse(TextView response, bool name_value);
// Takes out every "&VALUE=" element, which turns a configuration into a request.
Text StripConfigValues(TextView configuration);

// These read the hexadecimal digits at the start of `text`. A number's last digit is the low half of its first byte; a
// name/value value of more than eight bytes is text, four digits a character.
Bytes DecodeHexNumber(TextView text);
Bytes DecodeHexValue(TextView text, size_t width);

// Copies every OFFSET, WIDTH and VALUE of `configuration` into `block`, which an error leaves partly changed.
Status ApplyConfigBlocks(TextView configuration, Bytes& block);

}  // namespace engine
