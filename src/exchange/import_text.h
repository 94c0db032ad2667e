#pragma once
// Text coming in, turned into the program's code page.
#include <string>
#include <vector>

namespace exchange {

// utf8 as code page 437, tabs as blanks. Each character code page 437 lacks becomes "?", and a
// note naming the input line says which.
std::string ToCp437(const std::string& utf8, int line, std::vector<std::string>& notes);
// The same, the note naming the item by where ("contacts/X.vcf").
std::string ToCp437(const std::string& utf8, const std::string& where,
                    std::vector<std::string>& notes);

}  // namespace exchange
