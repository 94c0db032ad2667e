#pragma once
// The record layouts of the data files, byte for byte as they lie on disk.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "store/short_string.h"

namespace store {

struct PageRecord {
  ShortString<80> title;
  uint8_t body[1501];  // character positions 0..1500; 0 marks an empty position
};

struct DayPlanRecord {
  ShortString<80> dateKey;
  ShortString<80> planLines[17];
};

struct PhoneCard {
  ShortString<80> cardLine1;
  ShortString<80> cardLine2;
  ShortString<80> cardLine3;
  ShortString<80> cardLine4;
  ShortString<80> cardLine5;
  ShortString<80> cardLine6;
  ShortString<70> cardLine7;
  ShortString<70> cardLine8;
  ShortString<70> cardLine9;
  ShortString<70> noteLine1;
  ShortString<70> noteLine2;
  ShortString<70> noteLine3;
  ShortString<70> noteLine4;
  ShortString<70> noteLine5;
  ShortString<70> noteLine6;
  ShortString<70> noteLine7;
};

inline constexpr std::size_t kCardFieldCount = 16;

// The sixteen fields of a card in screen order (nine card lines, then seven note lines), for
// code that treats them alike.
std::array<std::span<uint8_t>, kCardFieldCount> CardFields(PhoneCard& card);
std::array<std::span<const uint8_t>, kCardFieldCount> CardFields(const PhoneCard& card);

static_assert(sizeof(PageRecord) == 1582);
static_assert(offsetof(PageRecord, body) == 81);

static_assert(sizeof(DayPlanRecord) == 1458);
static_assert(offsetof(DayPlanRecord, planLines) == 81);
static_assert(sizeof(DayPlanRecord::planLines[0]) == 81);

static_assert(sizeof(PhoneCard) == 1196);
static_assert(offsetof(PhoneCard, cardLine2) == 81);
static_assert(offsetof(PhoneCard, cardLine3) == 162);
static_assert(offsetof(PhoneCard, cardLine4) == 243);
static_assert(offsetof(PhoneCard, cardLine5) == 324);
static_assert(offsetof(PhoneCard, cardLine6) == 405);
static_assert(offsetof(PhoneCard, cardLine7) == 486);
static_assert(offsetof(PhoneCard, cardLine8) == 557);
static_assert(offsetof(PhoneCard, cardLine9) == 628);
static_assert(offsetof(PhoneCard, noteLine1) == 699);
static_assert(offsetof(PhoneCard, noteLine2) == 699 + 71);
static_assert(offsetof(PhoneCard, noteLine3) == 699 + 71 * 2);
static_assert(offsetof(PhoneCard, noteLine4) == 699 + 71 * 3);
static_assert(offsetof(PhoneCard, noteLine5) == 699 + 71 * 4);
static_assert(offsetof(PhoneCard, noteLine6) == 699 + 71 * 5);
static_assert(offsetof(PhoneCard, noteLine7) == 699 + 71 * 6);

}  // namespace store
