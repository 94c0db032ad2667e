#include "exchange/item_text.h"

#include <cstdint>
#include <cstdio>

namespace exchange {

namespace {
// FNV-1a, 64 bits: enough to tell versions of one item apart.
class Fnv {
 public:
  void Add(std::string_view bytes) {
    for (char ch : bytes) {
      hash_ ^= static_cast<uint8_t>(ch);
      hash_ *= 0x100000001b3ULL;
    }
  }
  // Each part ends with a byte no text holds, so "ab","c" and "a","bc" differ.
  void AddPart(std::string_view bytes) {
    Add(bytes);
    Add(std::string_view("\xff", 1));
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};
}  // namespace

bool IsContact(ItemKind kind) { return kind == ItemKind::kCard; }

std::string ContentHash(const ItemText& item) {
  Fnv fnv;
  fnv.AddPart(std::to_string(static_cast<int>(item.kind)));
  fnv.AddPart(std::to_string(item.day.year) + "-" + std::to_string(item.day.month) + "-" +
              std::to_string(item.day.day) + " " + std::to_string(item.hour));
  fnv.AddPart(item.title);
  for (const std::string& line : item.lines) fnv.AddPart(line);
  return fnv.Hex();
}

std::string BytesHash(std::string_view bytes) {
  Fnv fnv;
  fnv.Add(bytes);
  return fnv.Hex();
}

}  // namespace exchange
