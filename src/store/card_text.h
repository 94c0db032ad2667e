#pragma once
// Writing the text fields of a card.
#include <cstdint>
#include <span>
#include <string_view>

#include "store/records.h"

namespace store {

// Stores text (cut to the field's maximum) and clears the bytes behind it, so that no earlier
// text lingers in the file behind a shorter or deleted one.
void SetCardField(std::span<uint8_t> field, std::string_view text);
// All sixteen fields empty: a free card.
void EmptyCard(PhoneCard& card);
// Letters a to z of the field's text in upper case; other bytes stay as they are.
void UpperCaseField(std::span<uint8_t> field);

}  // namespace store
