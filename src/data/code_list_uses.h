// Which column of the cards or of their members keeps a code of which code list (NOM column).
#pragma once

#include <QLatin1StringView>

#include "data/card_table.h"
#include "data/person_table.h"

// Where cards and members keep a code of each list: the list's NOM column, the table and the
// column that holds the code. Both the group's names and its short labels are keyed by GRUPA.
struct CodeListUse {
  QLatin1StringView list;
  QLatin1StringView table;
  QLatin1StringView column;
};
inline constexpr CodeListUse kCodeListUses[] = {
    {QLatin1StringView("GROUP1"), card_table::kTable, card_table::kGrupa},
    {QLatin1StringView("GRUPA"), card_table::kTable, card_table::kGrupa},
    {QLatin1StringView("GROUP2"), card_table::kTable, card_table::kGroup2},
    {QLatin1StringView("LDATA"), card_table::kTable, card_table::kLData},
    {QLatin1StringView("LREASON"), card_table::kTable, card_table::kLReason},
    {QLatin1StringView("KARTFOR"), card_table::kTable, card_table::kKart},
    {QLatin1StringView("STATUS"), card_table::kTable, card_table::kStatus},
    {QLatin1StringView("NAST_VID_APART"), card_table::kTable, card_table::kNastVidApart},
    {QLatin1StringView("NAST_TERM"), card_table::kTable, card_table::kNastTerm},
    {QLatin1StringView("SOCGRUPA"), person_table::kTable, person_table::kSocGroup},
};
