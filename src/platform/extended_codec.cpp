// The 80-bit extended real of the data files, built and taken apart with
// frexpl / ldexpl so that the bytes do not depend on the host's long double.

#include "platform/extended_codec.h"

#include <cfloat>
#include <cmath>

namespace rectify {

namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// A subnormal (exponent word 0) is mantissa * 2^(1 - 16383 - 63).
constexpr int kSubnormalScale = kBias - 1 + 63;

void PutMantissaAndWord(std::uint64_t mantissa, std::uint16_t word, std::uint8_t* out) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  EncodeWord(word, out + 8);
}

// The 64 mantissa bits of a value in [0, 2^64), rounded to nearest for hosts
// whose long double is wider than 64 bits of mantissa.
std::uint64_t MantissaBits(long double scaled) {
  if constexpr (LDBL_MANT_DIG > 64) scaled = rintl(scaled);
  return static_cast<std::uint64_t>(scaled);
}

}  // namespace

void EncodeWord(std::uint16_t value, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(value & 0xFFu);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t DecodeWord(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

void EncodeExtended(long double value, std::uint8_t* out) {
  const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  if (std::isnan(value)) {
    PutMantissaAndWord(kIntegerBit | (kIntegerBit >> 1), sign | kMaxExponent, out);  // quiet NaN
    return;
  }
  if (std::isinf(value)) {
    PutMantissaAndWord(kIntegerBit, sign | kMaxExponent, out);
    return;
  }
  if (value == 0) {
    PutMantissaAndWord(0, sign, out);
    return;
  }
  const long double magnitude = fabsl(value);
  int exponent = 0;
  const long double fraction = frexpl(magnitude, &exponent);  // magnitude = fraction * 2^exponent, fraction in [0.5, 1)
  int biased = exponent - 1 + kBias;
  if (biased >= kMaxExponent) {  // beyond the 80-bit range (only on wider hosts)
    PutMantissaAndWord(kIntegerBit, sign | kMaxExponent, out);
    return;
  }
  std::uint64_t mantissa = 0;
  if (biased <= 0) {
    mantissa = MantissaBits(ldexpl(magnitude, kSubnormalScale));
    biased = (mantissa & kIntegerBit) != 0 ? 1 : 0;  // rounded up to the smallest normal
  } else {
    const long double scaled = ldexpl(fraction, 64);
    if (LDBL_MANT_DIG > 64 && scaled >= 0x1p64L) {  // rounding carried into a new bit
      mantissa = kIntegerBit;
      ++biased;
    } else {
      mantissa = MantissaBits(scaled);
    }
  }
  PutMantissaAndWord(mantissa, static_cast<std::uint16_t>(sign | biased), out);
}

long double DecodeExtended(const std::uint8_t* in) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | in[i];
  const std::uint16_t word = DecodeWord(in + 8);
  const bool negative = (word & 0x8000u) != 0;
  const int biased = word & kMaxExponent;
  long double magnitude;
  if (biased == kMaxExponent) {
    // Infinity when the fraction bits are zero, a NaN otherwise.
    magnitude = (mantissa & ~kIntegerBit) == 0 ? HUGE_VALL : nanl("");
  } else if (biased == 0) {
    magnitude = ldexpl(static_cast<long double>(mantissa), -kSubnormalScale);
  } else {
    magnitude = ldexpl(static_cast<long double>(mantissa), biased - kBias - 63);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace rectify
