// The arithmetic of JPEG decoding, in 14-bit fixed point on 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace codec {

// The inverse cosine transform of values[0], values[stride], ..., values[7 * stride], in place. It trades a few levels
// of accuracy for few multiplications.
void InverseDct8(int16_t* values, size_t stride);

// 0x00RRGGBB. The chroma values are centred on 0.
uint32_t YCbCrToRgb(int16_t y, int16_t cb, int16_t cr);

}  // namespace codec
