#pragma once
// A strict reader of comma-separated values, independent of the program: it throws
// std::runtime_error at the first thing the format does not allow.
#include <string>
#include <vector>

namespace exchange_tests {

// Records end in CR LF, the last one too; a field is quoted or holds no comma, quote, CR or LF;
// a quote inside a quoted field is doubled; every record has as many fields as the first.
std::vector<std::vector<std::string>> ParseCsvStrictly(const std::string& text);

}  // namespace exchange_tests
