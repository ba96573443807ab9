#pragma once
// Explicit little-endian encodings of the values in the binary data files:
// bytes, 16-bit words and 80-bit extended reals (64-bit mantissa with its
// explicit integer bit, least significant byte first, then the 16-bit
// sign-and-exponent word with bias 16383). The encoding does not copy the
// host's long double bytes, so the files are the same on every host.

#include <cstddef>
#include <cstdint>

namespace rectify {

constexpr std::size_t kExtendedBytes = 10;

void EncodeExtended(long double value, std::uint8_t* out);  // writes 10 bytes
long double DecodeExtended(const std::uint8_t* in);          // reads 10 bytes

void EncodeWord(std::uint16_t value, std::uint8_t* out);  // 2 bytes
std::uint16_t DecodeWord(const std::uint8_t* in);

}  // namespace rectify
