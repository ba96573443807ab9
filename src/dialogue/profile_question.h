#pragma once
// The question of the initial profile of a typed case: which fractions its
// stages start from.

namespace rectify {

// True for "1", every stage's liquid of equal fractions; any other answer
// takes the composition of the largest feed.
bool AskProfile();

}  // namespace rectify
