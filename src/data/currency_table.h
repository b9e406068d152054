// REGISTER_CURRENCY: the currency the register's amounts are in, apart from the code lists, so
// that deleting a code-list row cannot make a register in euro look as if it were in leva.
#pragma once

class Database;

namespace currency_table {
inline constexpr const char* kTable = "REGISTER_CURRENCY";
inline constexpr const char* kCurrency = "CURRENCY";
inline constexpr const char* kRecordedOn = "RECORDED_ON";
inline constexpr const char* kEuro = "EUR";
}  // namespace currency_table

// True when the table holds the euro row; false when it does not, when the register has no such
// table (a register made by an older program keeps the fact only in NOM), or when the
// connection's role may not read it.
bool CurrencyTableSaysEuro(Database& database);

// Adds the euro row, with the moment it was recorded, unless it is there; in the current
// transaction. The table must exist (AddMissingCurrencyTable in schema/register_setup.h).
void RecordAmountsInEuro(Database& database);
