#pragma once
// Where the phone book's two kinds keep a contact's parts among the nine card lines.
#include <array>
#include <cstddef>
#include <string_view>

namespace exchange {

enum class BookKind { kBusiness, kPersonal };

inline constexpr size_t kCardLines = 9;
inline constexpr size_t kNoteLines = 7;
// What the card screen lets the user type into a line.
inline constexpr size_t kCardLineLength = 52;
inline constexpr size_t kNoteLineLength = 62;

inline constexpr int kNone = -1;

// Card line numbers (0 to 8) of the parts of a contact, kNone where the kind has no such line.
struct CardRoles {
  int organization;  // the company
  int name;          // the person
  int title;
  int phone;      // the dialled number
  int workPhone;  // a second number, at work
  int fax;
  int street;
  int city;
  int state;
  int zip;
  int comment;
  int other;
};

const CardRoles& RolesOf(BookKind kind);
// The labels of the card screen without their blanks, the nine lines and then the notes.
const std::array<std::string_view, kCardLines + 1>& ColumnNames(BookKind kind);

}  // namespace exchange
