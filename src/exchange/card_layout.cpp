#include "exchange/card_layout.h"

namespace exchange {

namespace {
constexpr CardRoles kBusinessRoles{0, 1, 2, 3, kNone, 4, 5, 6, 7, 8, kNone, kNone};
constexpr CardRoles kPersonalRoles{kNone, 0, kNone, 1, 2, kNone, 3, 4, 5, 6, 7, 8};

constexpr std::array<std::string_view, kCardLines + 1> kBusinessColumns{
    "COMPANY", "CONTACT", "TITLE", "PHONE", "FAX #", "ADDRESS", "CITY", "STATE", "ZIP", "NOTES"};
constexpr std::array<std::string_view, kCardLines + 1> kPersonalColumns{
    "NAME", "PHONE", "WORK #", "ADDRESS", "CITY", "STATE", "ZIP", "COMMENT", "OTHER", "NOTES"};
}  // namespace

const CardRoles& RolesOf(BookKind kind) {
  return kind == BookKind::kBusiness ? kBusinessRoles : kPersonalRoles;
}

const std::array<std::string_view, kCardLines + 1>& ColumnNames(BookKind kind) {
  return kind == BookKind::kBusiness ? kBusinessColumns : kPersonalColumns;
}

}  // namespace exchange
