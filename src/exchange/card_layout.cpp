/*
 * Gives each book kind its role table and its export column names. The names are the card screen's
 * labels with their surrounding blanks trimmed, followed by NOTES.
 */
#include "exchange/card_layout.h"

#include "store/card_labels.h"

namespace exchange {

namespace {
constexpr CardRoles kBusinessRoles{0, 1, 2, 3, kNone, 4, 5, 6, 7, 8, kNone, kNone};
constexpr CardRoles kPersonalRoles{kNone, 0, kNone, 1, 2, kNone, 3, 4, 5, 6, 7, 8};

// The labels and the card lines must match in number for ColumnsFrom to fill every column.
static_assert(kCardLines == store::kCardLabelCount);
using ColumnList = std::array<std::string_view, kCardLines + 1>;

// The card screen's labels without their blanks, then the notes.
ColumnList ColumnsFrom(const store::CardLabels& labels) {
  ColumnList columns;
  for (size_t n = 0; n < kCardLines; ++n) {
    std::string_view label = labels[n];
    label.remove_prefix(label.find_first_not_of(' '));
    columns[n] = label.substr(0, label.find_last_not_of(' ') + 1);
  }
  columns[kCardLines] = "NOTES";
  return columns;
}
}  // namespace

const CardRoles& RolesOf(BookKind kind) {
  return kind == BookKind::kBusiness ? kBusinessRoles : kPersonalRoles;
}

const std::array<std::string_view, kCardLines + 1>& ColumnNames(BookKind kind) {
  // Built once, on the first call, and shared by every later call.
  static const ColumnList business = ColumnsFrom(store::kBusinessLabels);
  static const ColumnList personal = ColumnsFrom(store::kPersonalLabels);
  return kind == BookKind::kBusiness ? business : personal;
}

}  // namespace exchange
