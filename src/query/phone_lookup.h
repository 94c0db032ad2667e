#pragma once
// Cards found by a person's or a company's name, with the numbers to call.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/card_layout.h"
#include "store/records.h"

namespace query {

struct PhoneNumber {
  std::string label;   // the card screen's label: "PHONE", "FAX #", "WORK #"
  std::string number;  // UTF-8, without blanks around it
};

struct PhoneCardMatch {
  int number = 0;       // the card, from 1
  std::string name;     // the person; UTF-8, without blanks around it
  std::string company;  // empty in a personal book
  std::vector<PhoneNumber> phones;
  std::string email;  // the first word of the card that reads as an e-mail address, if any
};

// The cards (not the free ones) whose name or company holds text (code page 437) by the
// journal's Find rule; every card for an empty text.
std::vector<PhoneCardMatch> LookUpPhone(const std::vector<store::PhoneCard>& cards,
                                        exchange::BookKind kind, std::string_view text);

}  // namespace query
