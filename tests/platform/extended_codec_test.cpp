// The 10-byte extended reals and 16-bit words of the binary data files.

#include "platform/extended_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace rectify {
namespace {

using Bytes = std::array<std::uint8_t, kExtendedBytes>;

Bytes Encoded(long double value) {
  Bytes bytes{};
  EncodeExtended(value, bytes.data());
  return bytes;
}

// Bytes from a mantissa and a sign-and-exponent word, as the file holds them.
Bytes Pattern(std::uint64_t mantissa, std::uint16_t word) {
  Bytes bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(word);
  bytes[9] = static_cast<std::uint8_t>(word >> 8);
  return bytes;
}

bool SameValue(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

struct KnownValue {
  const char* name;
  long double value;
  Bytes bytes;
};

// Expected bytes worked out by hand: mantissa least significant byte first,
// then the word (sign bit 15, exponent biased by 16383).
const KnownValue kKnownValues[] = {
    {"one", 1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {"minus two and a half", -2.5L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
    {"0.6", 0.6L, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0xFE, 0x3F}},
    {"0.1", 0.1L, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
    {"1e-7", 1e-7L, {0xBC, 0x42, 0x7A, 0xE5, 0xD5, 0x94, 0xBF, 0xD6, 0xE7, 0x3F}},
    {"273.15", 273.15L, {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x93, 0x88, 0x07, 0x40}},
    {"smallest normal", LDBL_MIN, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
    {"largest finite", LDBL_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
    {"smallest subnormal", LDBL_TRUE_MIN, {0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
    {"largest subnormal", LDBL_MIN - LDBL_TRUE_MIN, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}},
    {"zero", 0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"negative zero", -0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}},
    {"infinity", HUGE_VALL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    {"minus infinity", -HUGE_VALL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
};

TEST(ExtendedCodec, KnownValuesHaveTheirBytesBothWays) {
  for (const KnownValue& known : kKnownValues) {
    SCOPED_TRACE(known.name);
    EXPECT_EQ(Encoded(known.value), known.bytes);
    EXPECT_TRUE(SameValue(DecodeExtended(known.bytes.data()), known.value));
  }
}

TEST(ExtendedCodec, NotANumberStaysNotANumber) {
  const Bytes bytes = Encoded(std::nanl(""));
  EXPECT_EQ(bytes[8], 0xFF);
  EXPECT_EQ(bytes[9] & 0x7F, 0x7F);
  EXPECT_TRUE(std::isnan(DecodeExtended(bytes.data())));
  // Any non-zero fraction with the top exponent is a NaN, signalling or quiet.
  EXPECT_TRUE(std::isnan(DecodeExtended(Pattern(0x8000000000000001u, 0x7FFF).data())));
  EXPECT_TRUE(std::isnan(DecodeExtended(Pattern(0xC000000000000000u, 0xFFFF).data())));
}

TEST(ExtendedCodec, NonCanonicalPatternsDecodeToTheValueTheyDenote) {
  // Pseudo-denormal: exponent 0 with the integer bit set is the smallest normal.
  EXPECT_TRUE(SameValue(DecodeExtended(Pattern(0x8000000000000000u, 0x0000).data()), LDBL_MIN));
  // Unnormal: integer bit clear with a normal exponent; 0.5 * 2^1 = 1.
  EXPECT_TRUE(SameValue(DecodeExtended(Pattern(0x4000000000000000u, 0x4000).data()), 1.0L));
}

TEST(ExtendedCodec, RandomValuesRoundTripExactly) {
  std::mt19937_64 random(20240601u);
  std::uniform_int_distribution<int> exponent(-16440, 16383);
  for (int i = 0; i < 20000; ++i) {
    // A 64-bit integer scaled by a power of two is a long double on x87;
    // it spans normal and subnormal values of both signs.
    const std::uint64_t bits = random();
    long double value = ldexpl(static_cast<long double>(bits >> 1), exponent(random) - 63);
    if (random() & 1) value = -value;
    if (!std::isfinite(value)) continue;
    const Bytes bytes = Encoded(value);
    ASSERT_TRUE(SameValue(DecodeExtended(bytes.data()), value)) << "value " << value;
  }
}

TEST(ExtendedCodec, RandomBitPatternsOfFiniteValuesRoundTripExactly) {
  // Canonical patterns: normals with the integer bit set, subnormals (and
  // zero) with exponent 0 and the integer bit clear. Decoding and encoding
  // again gives the same ten bytes.
  std::mt19937_64 random(7u);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t mantissa = random();
    std::uint16_t word = static_cast<std::uint16_t>(random());
    const int exponent = word & 0x7FFF;
    if (exponent == 0x7FFF) word = static_cast<std::uint16_t>(word - 1);
    if ((word & 0x7FFF) == 0) {
      mantissa &= ~(std::uint64_t{1} << 63);
    } else {
      mantissa |= std::uint64_t{1} << 63;
    }
    if (i % 10 == 0) word &= 0x8000;  // many subnormals too
    if (i % 10 == 0) mantissa &= ~(std::uint64_t{1} << 63);
    const Bytes bytes = Pattern(mantissa, word);
    const long double value = DecodeExtended(bytes.data());
    ASSERT_TRUE(std::isfinite(value));
    ASSERT_EQ(Encoded(value), bytes) << "mantissa " << std::hex << mantissa << " word " << word;
  }
}

#if defined(__x86_64__) || defined(__i386__)
// On x87 hosts the file form is the host's own layout, which checks the codec
// against an independent source.
TEST(ExtendedCodec, MatchesTheHostLayoutOnX87) {
  static_assert(LDBL_MANT_DIG == 64);
  std::mt19937_64 random(99u);
  std::uniform_int_distribution<int> exponent(-16440, 16383);
  for (int i = 0; i < 5000; ++i) {
    long double value = ldexpl(static_cast<long double>(random() >> 1), exponent(random) - 63);
    if (i % 2) value = -value;
    if (!std::isfinite(value)) continue;
    Bytes host{};
    std::memcpy(host.data(), &value, kExtendedBytes);
    ASSERT_EQ(Encoded(value), host);
    ASSERT_TRUE(SameValue(DecodeExtended(host.data()), value));
  }
}
#endif

TEST(ExtendedCodec, WordsAreLittleEndian) {
  struct Case {
    std::uint16_t value;
    std::uint8_t low, high;
  };
  for (const Case& c : {Case{0x0000, 0x00, 0x00}, Case{0x1234, 0x34, 0x12}, Case{0x00FF, 0xFF, 0x00},
                        Case{0xFF00, 0x00, 0xFF}, Case{0xFFFF, 0xFF, 0xFF}, Case{0x8001, 0x01, 0x80}}) {
    std::uint8_t bytes[2] = {0xAA, 0xAA};
    EncodeWord(c.value, bytes);
    EXPECT_EQ(bytes[0], c.low);
    EXPECT_EQ(bytes[1], c.high);
    EXPECT_EQ(DecodeWord(bytes), c.value);
  }
}

}  // namespace
}  // namespace rectify
