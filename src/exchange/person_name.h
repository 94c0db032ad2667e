#pragma once
// A person's name as typed on a card, in the parts a vCard's N names.
#include <string>

namespace exchange {

struct NameParts {
  std::string family;
  std::string given;  // the given names, in order
  std::string prefix;
  std::string suffix;
};

// "Dr. Ana María Ibáñez-Ordóñez, Jr.": family Ibáñez-Ordóñez, given Ana María, prefix Dr., suffix
// Jr. The last word is the family name; a title before the names and a suffix after them (behind
// a comma or not) are recognised in any letter case; "Smith, John" names the family first.
NameParts SplitName(const std::string& name);

}  // namespace exchange
