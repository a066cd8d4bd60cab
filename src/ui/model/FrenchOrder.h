#pragma once

#include "catalogue/TextPlaces.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion {

// The rows of texts in French alphabetical order without regard to case, as QCollator orders
// them for France with case ignored; equal texts keep the order they came in.
//
// The collator compares one pair at a time, and at about a quarter of a microsecond a pair,
// sorting 300,000 titles took well over a second. Here a pair is settled without the collator
// wherever the order is certain from the characters themselves: up to the first pair of
// characters whose primary weights differ, every character on the way is the same in both texts
// or has exactly one primary weight (printable ASCII, and a letter that decomposes into one of
// those and accents). Anything else, or texts whose primary weights are all equal, goes to the
// collator. A text repeated byte for byte is ordered once, its rows then following it.
//
// Gives up, throwing StopSorting, once stop is set (checked now and then).
struct StopSorting {};
std::vector<std::uint32_t> frenchOrder(const std::vector<QString> &texts, const std::atomic<bool> *stop = nullptr);
// The same for Windows-1252 texts, read where they lie: only a pair left to the collator is
// converted.
std::vector<std::uint32_t> frenchOrder(const std::vector<std::string_view> &cp1252Texts,
                                       const std::atomic<bool> *stop = nullptr);
std::vector<std::uint32_t> frenchOrder(const TextPlaces &cp1252Texts, const std::atomic<bool> *stop = nullptr);

}  // namespace kavrion
