#include "data/currency_table.h"

#include "data/firebird/database.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "data/schema/register_setup.h"

bool CurrencyTableSaysEuro(Database& database) {
  if (!HasTable(database, QString::fromLatin1(currency_table::kTable))) return false;
  Statement euro(database, QStringLiteral("select count(*) from %1 where %2 = ?")
                               .arg(QLatin1String(currency_table::kTable), QLatin1String(currency_table::kCurrency)));
  euro.Bind(0, QString::fromLatin1(currency_table::kEuro));
  try {
    return euro.ScalarValue().toInt() > 0;
  } catch (const DbError& error) {
    // A role made before the table may not read it yet (tesaro-admin user migrate-roles grants
    // it): the register then reads as its NOM mark says rather than stopping the start.
    if (error.GdsCode() != kNoPermissionCode) throw;
    return false;
  }
}

void RecordAmountsInEuro(Database& database) {
  Statement add(database, QStringLiteral("insert into %1 (%2, %3) select cast(? as char(3)), current_timestamp "
                                         "from RDB$DATABASE where not exists (select 1 from %1 where %2 = ?)")
                              .arg(QLatin1String(currency_table::kTable), QLatin1String(currency_table::kCurrency),
                                   QLatin1String(currency_table::kRecordedOn)));
  add.BindAll({QString::fromLatin1(currency_table::kEuro), QString::fromLatin1(currency_table::kEuro)});
  add.Execute();
}
