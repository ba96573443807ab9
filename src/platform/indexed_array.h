#pragma once
// Fixed-capacity arrays indexed the way the column and its data are numbered:
// components 1..4, stages 0..70, unknowns 1..355.

#include <cstddef>

namespace rectify {

template <class T, int Low, int High>
struct IndexedArray {
  static_assert(High >= Low);
  static constexpr int kLow = Low;
  static constexpr int kHigh = High;
  static constexpr std::size_t kSize = static_cast<std::size_t>(High - Low + 1);

  T values[kSize]{};

  constexpr T& operator[](int i) { return values[i - Low]; }
  constexpr const T& operator[](int i) const { return values[i - Low]; }
  constexpr T* begin() { return values; }
  constexpr T* end() { return values + kSize; }
  constexpr const T* begin() const { return values; }
  constexpr const T* end() const { return values + kSize; }
  // Implicitly constexpr where the element comparison is (clang rejects an
  // explicit constexpr over a non-constexpr element comparison).
  friend bool operator==(const IndexedArray&, const IndexedArray&) = default;
};

// Per-component arrays (1..4) and per-stage arrays (0..70).
constexpr int kMaxComponents = 4;
constexpr int kMaxStage = 70;
template <class T>
using ComponentArray = IndexedArray<T, 1, kMaxComponents>;
template <class T>
using StageArray = IndexedArray<T, 0, kMaxStage>;
// [component][stage], as the column data are written: x(i, j).
using ComponentStageArray = ComponentArray<StageArray<long double>>;

}  // namespace rectify
