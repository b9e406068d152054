/*
 * Compares a register's schema catalog with the one the program's own schema makes and turns every
 * difference into a SchemaPlan of statements to run, changes in words, notes the program lives
 * with, and refusals that stop the adoption. PlanSchemaBringUp checks dialect and character set
 * first. It then walks tables, columns, generators, indexes and triggers in that order, reading
 * data only to test whether a primary key or unique index could be made without changing a value.
 * ApplySchemaPlan runs the statements in list order, each committed on its own.
 * SetGeneratorsPastKeys and RecomputeMemberCounts correct data in single transactions, and
 * RegisterSchemaCatalog builds the wanted catalog from a scratch database.
 */
#include "adoption/schema_bring_up.h"

#include <QDir>

#include "data/action_log.h"
#include "data/card_table.h"
#include "data/firebird/database.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "data/schema/register_setup.h"
#include "data/schema/sql_script.h"
#include "data/write_scope.h"

namespace {
// How many duplicate values a refusal names.
constexpr int kNamedDuplicates = 20;

// The note on a column that allows empty values the program always fills.
QString AllowsEmptyNote(const QString& column) {
  // CompareColumns adds this exact text and PlanPrimaryKey removes it by equality, so both must
  // build it from the same "TABLE.COLUMN" string or the removal finds nothing.
  return QStringLiteral("Колоната %1 допуска празни стойности; програмата винаги я попълва.").arg(column);
}

// Only these two types carry a length that the widening test and the over-long note compare.
bool IsText(const ColumnShape& c) { return c.type == QLatin1String("CHAR") || c.type == QLatin1String("VARCHAR"); }

// A column of another shape that can be widened to `wanted` without any value changing.
bool WidensWithoutChange(const ColumnShape& found, const ColumnShape& wanted) {
  // Same text type with a shorter length widens: VARCHAR(30) to VARCHAR(40) does, but CHAR(30) to
  // VARCHAR(40) does not, because the types differ.
  if (IsText(found) && found.type == wanted.type) return found.length < wanted.length;
  // SMALLINT to INTEGER is the one numeric widening accepted; any other pair returns false and
  // ends as a note or a refusal.
  return found.type == QLatin1String("SMALLINT") && wanted.type == QLatin1String("INTEGER");
}

// For a table in both catalogs, each wanted column is added, left alone, widened, noted or
// refused, and each found column the program lacks is noted. Both tables are reached with at(),
// which throws for an absent key, so the caller passes only tables present in both.
void CompareColumns(const QString& table, const SchemaCatalog& found, const SchemaCatalog& wanted, SchemaPlan& plan) {
  for (const ColumnShape& column : wanted.tables.at(table)) {
    const QString where = table + u'.' + column.name;
    const ColumnShape* present = found.Column(table, column.name);
    if (!present) {
      // A NOT NULL column cannot be added to rows that already exist without giving them a value,
      // so it is refused instead of planned.
      if (column.notNull) {
        plan.blocking << QStringLiteral("Липсва задължителната колона %1 (%2); без стойност за съществуващите редове "
                                        "тя не може да бъде добавена. Добавете я в старата база със стойности и "
                                        "повторете приемането.").arg(where, column.Declaration());
        continue;
      }
      // A column that allows empty values is added as is; existing rows get no value in it.
      plan.statements << QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column.name, column.Declaration());
      plan.changes << QStringLiteral("Добавена колона %1 %2 (празна за съществуващите редове).").arg(where, column.Declaration());
      continue;
    }
    // Declaration() is compared without nullability, which is checked on its own: a found column
    // that allows empty values where the program wants NOT NULL is kept and only noted.
    if (present->Declaration() == column.Declaration()) {
      if (!present->notNull && column.notNull)
        plan.notes << AllowsEmptyNote(where);
      continue;
    }
    // By here the declarations differ, so a shorter text of the same type or SMALLINT becomes an
    // ALTER COLUMN TYPE that keeps every value.
    if (WidensWithoutChange(*present, column)) {
      plan.statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(table, column.name, column.Declaration());
      plan.changes << QStringLiteral("Колоната %1 е разширена от %2 на %3; стойностите са същите.")
                          .arg(where, present->Declaration(), column.Declaration());
    } else if (IsText(*present) && present->type == column.type && present->length > column.length) {
      plan.notes << QStringLiteral("Колоната %1 е %2, по-дълга от %3 на програмата; оставена е, а програмата записва в "
                                   "нея до %4 знака.").arg(where, present->Declaration(), column.Declaration())
                        .arg(column.length);
    } else {
      // Every other difference, such as a type change or a different numeric type, would convert
      // values and so blocks.
      plan.blocking << QStringLiteral("Колоната %1 е %2, а програмата очаква %3; превръщането може да промени "
                                      "стойности. Превърнете колоната в старата база (ALTER TABLE %4 ALTER COLUMN %5 "
                                      "TYPE %3), като проверите стойностите, и повторете приемането.")
                           .arg(where, present->Declaration(), column.Declaration(), table, column.name);
    }
  }
  // The reverse pass: columns only the old register has are kept with their data and reported as
  // notes.
  for (const ColumnShape& column : found.tables.at(table))
    if (!wanted.Column(table, column.name))
      plan.notes << QStringLiteral("Колоната %1.%2 (%3) не е на програмата; оставена е с данните си.")
                        .arg(table, column.name, column.Declaration());
}

// An index of `found` on the same table and columns with the same uniqueness, whatever its name.
const IndexShape* SameIndex(const SchemaCatalog& found, const IndexShape& wanted) {
  // The name is ignored: an index matches on table, the same columns in the same order
  // (QStringList equality), and uniqueness. The first match in the map's order is returned.
  for (const auto& [name, index] : found.indexes)
    if (index.table == wanted.table && index.columns == wanted.columns && index.unique == wanted.unique) return &index;
  return nullptr;
}

// The values of `columns` in `table` held by more than one row, as "value (n)".
QStringList Duplicates(Database& database, const QString& table, const QStringList& columns) {
  // For columns A and B on table T this builds "select A,B, count(*) from T group by A,B having
  // count(*) > 1 order by A,B".
  const QString list = columns.join(u',');
  Statement query(database, QStringLiteral("select %1, count(*) from %2 group by %1 having count(*) > 1 order by %1")
                                .arg(list, table));
  query.Open();
  QStringList found;
  while (query.Next()) {
    QStringList values;
    // Values are trimmed so padded CHAR values print without trailing spaces; a two-column key
    // prints as "12/3 (2 пъти)", the count read from the last selected column.
    for (int i = 0; i < columns.size(); ++i) values << query.Value(i).toString().trimmed();
    found << QStringLiteral("%1 (%2 пъти)").arg(values.join(u'/')).arg(query.Value(columns.size()).toInt());
  }
  return found;
}

// The rows of `table` without a value in one of `columns`.
int RowsWithoutValue(Database& database, const QString& table, const QStringList& columns) {
  QStringList empty;
  for (const QString& column : columns) empty << column + QStringLiteral(" is null");
  // For columns A and B the condition is "A is null or B is null", so a row counts when any key
  // column is empty.
  Statement query(database, QStringLiteral("select count(*) from %1 where %2").arg(table, empty.join(QStringLiteral(" or "))));
  return query.ScalarValue().toInt();
}

// The primary key `key` a table of the register lacks (the data model gives KLAS_NOM none): made
// when its columns already hold a value in every row and no value twice, so that no value
// changes; its columns become NOT NULL first, as a key needs. Otherwise the adoption stops.
void PlanPrimaryKey(Database& database, const SchemaCatalog& found, const IndexShape& key, SchemaPlan& plan) {
  const QString columns = key.columns.join(u',');
  for (const QString& column : key.columns)
    if (!found.Column(key.table, column)) return;  // its missing column has stopped the adoption already
  // CompareIndexes sends a key here only when no index has its name and shape, so any primary key
  // already on the table has other columns or uniqueness, and a table holds one primary key.
  for (const auto& [name, index] : found.indexes)
    if (index.table == key.table && index.primaryKey) {
      plan.blocking << QStringLiteral("Първичният ключ %1 на %2 е по %3, а програмата го иска по %4. Променете го в "
                                      "старата база и повторете приемането.")
                           .arg(name, key.table, index.columns.join(u','), columns);
      return;
    }
  // Empty values are checked before repeats: GROUP BY puts all NULLs in one group, which would
  // otherwise show as a repeated blank value.
  if (const int empty = RowsWithoutValue(database, key.table, key.columns); empty > 0) {
    plan.blocking << QStringLiteral("Таблицата %1 няма първичен ключ по %2, а има редове без стойност в %2 (%3); "
                                    "ключът не може да бъде добавен. Попълнете стойностите в старата база и повторете "
                                    "приемането.")
                         .arg(key.table, columns)
                         .arg(empty);
    return;
  }
  if (const QStringList duplicates = Duplicates(database, key.table, key.columns); !duplicates.isEmpty()) {
    // At most kNamedDuplicates values are named, then the rest as a count: 25 repeated values show
    // 20 and "и още 5".
    plan.blocking << QStringLiteral("Таблицата %1 няма първичен ключ по %2, а стойностите се повтарят: %3%4; ключът не "
                                    "може да бъде добавен. Поправете повторенията в старата база и повторете приемането.")
                         .arg(key.table, columns, QStringList(duplicates.mid(0, kNamedDuplicates)).join(QStringLiteral(", ")),
                              duplicates.size() > kNamedDuplicates
                                  ? QStringLiteral(" и още %1").arg(duplicates.size() - kNamedDuplicates)
                                  : QString());
    return;
  }
  // The NOT NULL changes come before ADD CONSTRAINT in the list, and ApplySchemaPlan runs the list
  // in order, so the key is added to columns that already refuse empty values.
  for (const QString& column : key.columns) {
    const ColumnShape* shape = found.Column(key.table, column);
    if (!shape || shape->notNull) continue;
    plan.statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(key.table, column);
    // The column no longer allows empty values: the note that it does would be wrong.
    plan.notes.removeAll(AllowsEmptyNote(key.table + u'.' + column));
  }
  // The key keeps the program's name, so a later comparison finds it by name.
  plan.statements << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(key.table, key.name, columns);
  plan.changes << QStringLiteral("Добавен първичен ключ %1 на %2 (%3); стойностите са същите.")
                      .arg(key.name, key.table, columns);
}

// Decides for each wanted index whether to skip it, note it, refuse or create it. `newTables`
// holds tables the plan creates whole from the program's script, whose constraints come with the
// table.
void CompareIndexes(Database& database, const SchemaCatalog& found, const SchemaCatalog& wanted, SchemaPlan& plan,
                    const QStringList& newTables) {
  for (const auto& [name, index] : wanted.indexes) {
    // A new table's keys are made with it; its other indexes are not.
    if (newTables.contains(index.table) &&
        StatementWords(SchemaCreateStatement(QStringLiteral("TABLE"), index.table))
            .join(u' ')
            .contains(QStringLiteral("CONSTRAINT ") + name + u' ', Qt::CaseInsensitive))
      continue;
    // The same name on the same table, columns and uniqueness means nothing is to be done.
    const auto present = found.indexes.find(name);
    if (present != found.indexes.end() && present->second.table == index.table &&
        present->second.columns == index.columns && present->second.unique == index.unique)
      continue;
    // The same index under another name is used as it is and noted, not renamed or duplicated.
    if (const IndexShape* same = SameIndex(found, index)) {
      plan.notes << QStringLiteral("Индексът %1 на %2 (%3) е под името %4; програмата го използва така.")
                        .arg(name, index.table, index.columns.join(u','), same->name);
      continue;
    }
    // The name is taken by an index of another shape; creating the program's index under that name
    // would collide, so it blocks.
    if (present != found.indexes.end()) {
      plan.blocking << QStringLiteral("Индексът %1 в старата база е на %2 (%3), а програмата го иска на %4 (%5). "
                                      "Преименувайте или премахнете стария индекс и повторете приемането.")
                           .arg(name, present->second.table, present->second.columns.join(u','), index.table,
                                index.columns.join(u','));
      continue;
    }
    // A primary key goes through PlanPrimaryKey, which also refuses empty values, something a
    // unique index does not check.
    if (index.primaryKey) {
      PlanPrimaryKey(database, found, index, plan);
      continue;
    }
    if (index.unique) {
      // Only a unique index reads the data; a non-unique one is created with no check.
      const QStringList duplicates = Duplicates(database, index.table, index.columns);
      if (!duplicates.isEmpty()) {
        plan.blocking << QStringLiteral("Уникалният индекс %1 на %2 (%3) не може да бъде направен: повтарят се %4%5. "
                                        "Поправете повторенията в старата програма и повторете приемането.")
                             .arg(name, index.table, index.columns.join(u','),
                                  QStringList(duplicates.mid(0, kNamedDuplicates)).join(QStringLiteral(", ")),
                                  duplicates.size() > kNamedDuplicates
                                      ? QStringLiteral(" и още %1").arg(duplicates.size() - kNamedDuplicates)
                                      : QString());
        continue;
      }
    }
    // A unique index on T(A,B) named X gives "CREATE UNIQUE INDEX X ON T (A,B)".
    plan.statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), name, index.table,
                                index.columns.join(u','));
    plan.changes << QStringLiteral("Направен %1индекс %2 на %3 (%4).")
                        .arg(index.unique ? QStringLiteral("уникален ") : QString(), name, index.table,
                             index.columns.join(u','));
  }
}

// A generator that hands out keys, with the table and key column whose highest value it has to be
// kept at or above.
struct KeyGenerator {
  QString generator;
  QString table;
  QString key;
};

// Built once on first call and shared after that.
const std::vector<KeyGenerator>& KeyGenerators() {
  static const std::vector<KeyGenerator> generators = {
      {QStringLiteral("GEN_RGS_CARD_ID"), QString(card_table::kTable), QString(card_table::kCardId)},
      {QStringLiteral("GEN_RGS_PERSON_ID"), QString(person_table::kTable), QString(person_table::kPersonId)},
      {QStringLiteral("GEN_INF_LOG_ID"), QStringLiteral("INF_LOG"), QStringLiteral("LOG_ID")},
      {QStringLiteral("GEN_USERS_ID"), QStringLiteral("USERS"), QStringLiteral("USER_ID")},
  };
  return generators;
}
}  // namespace

// The order of the passes is the order of the statements: tables, then added and widened columns,
// then generators, then indexes and keys on those columns, then triggers, so ApplySchemaPlan meets
// each object after what it depends on.
SchemaPlan PlanSchemaBringUp(Database& database, const SchemaCatalog& found, const SchemaCatalog& wanted) {
  SchemaPlan plan;
  // A dialect mismatch is refused, since changing it would alter date and number values.
  if (found.dialect != wanted.dialect)
    plan.blocking << QStringLiteral("Базата е в SQL диалект %1, а регистърът работи в диалект %2 (дата с час); "
                                    "превръщането би променило дати и числа. Приемете архив на база в диалект %2.")
                         .arg(found.dialect)
                         .arg(wanted.dialect);
  if (found.characterSet != wanted.characterSet)
    plan.blocking << QStringLiteral("Базата е в знаков набор %1, а регистърът пази текстовете си в %2; текстовете "
                                    "ѝ не могат да бъдат прочетени сигурно като кирилица. Превърнете базата в %2 "
                                    "със старата програма или сървъра си и повторете приемането.")
                         .arg(found.characterSet.isEmpty() ? QStringLiteral("NONE") : found.characterSet,
                              wanted.characterSet);
  // After a dialect or character-set refusal nothing else is compared, and the plan holds no
  // statements.
  if (!plan.blocking.isEmpty()) return plan;

  QStringList newTables;
  // A table absent from the register is created whole from the program's script; CompareColumns is
  // then skipped for it, as found lacks it.
  for (const auto& [table, columns] : wanted.tables) {
    if (found.tables.count(table)) continue;
    newTables << table;
    plan.statements << SchemaCreateStatement(QStringLiteral("TABLE"), table);
    plan.changes << QStringLiteral("Добавена таблица %1 (празна).").arg(table);
  }
  for (const auto& [table, columns] : wanted.tables)
    if (found.tables.count(table)) CompareColumns(table, found, wanted, plan);
  for (const auto& [table, columns] : found.tables)
    if (!wanted.tables.count(table))
      plan.notes << QStringLiteral("Таблицата %1 не е на програмата; оставена е с данните си.").arg(table);
  // A generator is only ever added here; SetGeneratorsPastKeys moves its value.
  for (const QString& generator : wanted.generators) {
    if (found.generators.count(generator)) continue;
    plan.statements << QStringLiteral("CREATE GENERATOR %1").arg(generator);
    plan.changes << QStringLiteral("Добавен генератор %1.").arg(generator);
  }
  CompareIndexes(database, found, wanted, plan, newTables);
  for (const QString& trigger : wanted.triggers) {
    if (found.triggers.count(trigger)) continue;
    plan.statements << SchemaCreateStatement(QStringLiteral("TRIGGER"), trigger);
    plan.changes << QStringLiteral("Добавен тригер %1.").arg(trigger);
  }
  // Triggers only the old register has are kept and noted, with a request to check them against
  // the program's own numbering and member counting.
  for (const QString& trigger : found.triggers)
    if (!wanted.triggers.count(trigger))
      plan.notes << QStringLiteral("Тригерът %1 не е на програмата; оставен е. Проверете, че не номерира редове и не "
                                   "брои членовете като тригерите на програмата.").arg(trigger);
  // One refusal clears every statement, so applying a refused plan runs nothing; changes and notes
  // are left in the plan.
  if (!plan.blocking.isEmpty()) plan.statements.clear();
  return plan;
}

// Each statement runs in its own WriteScope committed before the next. A throwing statement ends
// the loop, and those before it stay committed.
void ApplySchemaPlan(Database& database, const SchemaPlan& plan) {
  Transaction& transaction = database.DefaultTransaction();
  for (const QString& statement : plan.statements) {
    // Each change in a transaction of its own: later statements refer to what earlier ones made.
    WriteScope scope(transaction, CommitKind::Full);
    database.ExecuteImmediate(statement);
    scope.Commit();
  }
}

// All generators are checked and moved in one transaction committed at the end. gen_id(g, 0) reads
// a generator without moving it. With a highest key of 150 and a generator at 120, the generator
// is set to 150, so the next key it gives is above 150; a generator at 200 is left.
QStringList SetGeneratorsPastKeys(Database& database) {
  WriteScope scope(database.DefaultTransaction(), CommitKind::Full);
  QStringList moved;
  for (const KeyGenerator& key : KeyGenerators()) {
    // coalesce turns the max of an empty table into 0, so a generator at 0 or above is left alone.
    Statement highest(database, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(key.key, key.table));
    const qint64 top = highest.ScalarValue().toLongLong();
    Statement current(database, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(key.generator));
    const qint64 now = current.ScalarValue().toLongLong();
    if (now >= top) continue;
    database.ExecuteImmediate(QStringLiteral("SET GENERATOR %1 TO %2").arg(key.generator).arg(top));
    moved << QStringLiteral("Генераторът %1 е преместен от %2 на %3, след най-големия ключ в %4.")
                 .arg(key.generator)
                 .arg(now)
                 .arg(top)
                 .arg(key.table);
  }
  scope.Commit();
  return moved;
}

// The list is read before the update in the same transaction, so it names exactly the cards the
// update changes. "is distinct from" treats an empty count as wrong, so a card with no count gets
// its number of members, 0 when it has none.
QList<qint64> RecomputeMemberCounts(Database& database) {
  WriteScope scope(database.DefaultTransaction(), CommitKind::Full);
  const QString counted = QStringLiteral("(select count(*) from %1 P where P.%2 = C.%3)")
                              .arg(person_table::kTable, person_table::kCardId, card_table::kCardId);
  Statement wrong(database, QStringLiteral("select C.%1 from %2 C where C.FAMILY_MEMBER_COUNT is distinct from %3 "
                                           "order by C.%1").arg(card_table::kRegNum, card_table::kTable, counted));
  wrong.Open();
  QList<qint64> regNums;
  while (wrong.Next()) regNums << wrong.Value(0).toLongLong();
  // The reading statement is closed before the update runs over the same table.
  wrong.Close();
  database.ExecuteImmediate(QStringLiteral("update %1 C set C.FAMILY_MEMBER_COUNT = %2 "
                                           "where C.FAMILY_MEMBER_COUNT is distinct from %2")
                                .arg(card_table::kTable, counted));
  scope.Commit();
  return regNums;
}

// Creates a scratch "schema.fdb" in `folder`, runs the program's schema script into it, reads its
// catalog, then ends the reading transaction and drops the file, so only the catalog outlives the
// call.
SchemaCatalog RegisterSchemaCatalog(const QString& folder) {
  ConnectionParams params;
  params.path = QDir(folder).filePath(QStringLiteral("schema.fdb"));
  Database database;
  database.Create(params);
  RunSchemaScript(database);
  SchemaCatalog catalog = ReadSchemaCatalog(database);
  EndReadingTransaction(database.DefaultTransaction());
  database.Drop();
  return catalog;
}
