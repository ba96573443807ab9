#pragma once
// The group make-up of one component: the structural groups of the UNIQUAC
// and UNIFAC models. A group is identified by its main-group number together
// with its subgroup letter ('A', 'B', or a blank).

#include <cstdint>

#include "platform/indexed_array.h"

namespace rectify {

constexpr int kMaxGroups = 10;

template <class T>
using GroupArray = IndexedArray<T, 1, kMaxGroups>;
using GroupMatrix = GroupArray<GroupArray<long double>>;  // [row][column]

struct ComponentRecord {
  std::uint8_t GroupCount = 0;  // groups in use, 0 .. 10
  GroupArray<std::uint8_t> MainGroup;
  GroupArray<std::uint8_t> GroupMultiplicity;
  GroupArray<char> SubgroupLetter;
  GroupArray<long double> GroupQ;
  GroupArray<long double> GroupR;
  // Filled only in records of the UNIFAC parameter file.
  GroupArray<long double> PureGroupFraction;
  GroupMatrix PureGroupInteraction;
  friend bool operator==(const ComponentRecord&, const ComponentRecord&) = default;
};

}  // namespace rectify
