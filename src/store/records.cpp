/*
 * Lists a phone card's sixteen text fields as byte spans, each covering one ShortString's length
 * byte and characters.
 */
#include "store/records.h"

namespace store {

namespace {
template <typename Byte, typename Card>
std::array<std::span<Byte>, kCardFieldCount> FieldsOf(Card& card) {
  return {card.cardLine1.bytes, card.cardLine2.bytes, card.cardLine3.bytes, card.cardLine4.bytes,
          card.cardLine5.bytes, card.cardLine6.bytes, card.cardLine7.bytes, card.cardLine8.bytes,
          card.cardLine9.bytes, card.noteLine1.bytes, card.noteLine2.bytes, card.noteLine3.bytes,
          card.noteLine4.bytes, card.noteLine5.bytes, card.noteLine6.bytes, card.noteLine7.bytes};
}
}  // namespace

std::array<std::span<uint8_t>, kCardFieldCount> CardFields(PhoneCard& card) {
  return FieldsOf<uint8_t>(card);
}

std::array<std::span<const uint8_t>, kCardFieldCount> CardFields(const PhoneCard& card) {
  return FieldsOf<const uint8_t>(card);
}

}  // namespace store
