#pragma once
// JSON text built value by value, commas and escapes taken care of.
#include <string>
#include <string_view>
#include <vector>

namespace query {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view value);  // UTF-8
  JsonWriter& Number(long long value);
  JsonWriter& Field(std::string_view key, std::string_view value) { return Key(key).String(value); }
  JsonWriter& Field(std::string_view key, long long value) { return Key(key).Number(value); }
  JsonWriter& Strings(std::string_view key, const std::vector<std::string>& values);

  const std::string& Text() const { return text_; }

 private:
  // The comma before a value that is not the first of its object or array.
  void BeforeValue();
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);

  std::string text_;
  std::vector<bool> empty_;  // per open object or array: nothing written into it yet
  bool afterKey_ = false;
};

}  // namespace query
