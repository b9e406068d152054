// The person table's cells: which member of the row struct each column is read into.
#include "data/person_table.h"

using namespace person_table;

namespace {
// Each entry pairs a column name with a reader that stores the cell at the given position into the
// matching StoredPersonRow member, a NULL cell leaving it empty; RowSelect picks entries by name.
const std::vector<RowSelect<StoredPersonRow>::Cell>& Cells() {
  // In the table's order.
  static const std::vector<RowSelect<StoredPersonRow>::Cell> cells = {
      {kPersonId, [](const Statement& s, int i, StoredPersonRow& r) { r.personId = row_cells::Int(s, i); }},
      {kCardId, [](const Statement& s, int i, StoredPersonRow& r) { r.cardId = row_cells::Int(s, i); }},
      {kName, [](const Statement& s, int i, StoredPersonRow& r) { r.name = row_cells::Text(s, i); }},
      {kEgn, [](const Statement& s, int i, StoredPersonRow& r) { r.egn = row_cells::Text(s, i); }},
      {kPersonType, [](const Statement& s, int i, StoredPersonRow& r) { r.personType = row_cells::Int(s, i); }},
      {kSocGroup, [](const Statement& s, int i, StoredPersonRow& r) { r.socGroup = row_cells::Int(s, i); }},
      {kNotes, [](const Statement& s, int i, StoredPersonRow& r) { r.notes = row_cells::Text(s, i); }},
      {kInvProc, [](const Statement& s, int i, StoredPersonRow& r) { r.invProc = row_cells::Int(s, i); }},
      {kInvDate, [](const Statement& s, int i, StoredPersonRow& r) { r.invDate = row_cells::Text(s, i); }},
      {kTelkNum, [](const Statement& s, int i, StoredPersonRow& r) { r.telkNum = row_cells::Text(s, i); }},
  };
  // A function-local static, built on the first call and shared by every PersonSelect afterwards.
  return cells;
}
}  // namespace

// Lists all ten person columns, each written as alias.COLUMN when alias is not empty.
PersonSelect::PersonSelect(QLatin1StringView alias) : RowSelect(Cells(), alias) {}

// A name missing from Cells() throws std::logic_error while the list is built.
PersonSelect::PersonSelect(std::initializer_list<QLatin1StringView> columns, QLatin1StringView alias)
    : RowSelect(Cells(), columns, alias) {}

// Does not use PersonSelect: "select *" returns whatever columns the table has, so ReadNamedRows
// keeps with its name any column that Cells() does not list as well.
std::vector<NamedCells> ReadWholeMemberRows(Database& database, int cardId) {
  Statement query(database, QStringLiteral("select * from %1 where %2 = ? order by %3")
                                .arg(person_table::kTable, person_table::kCardId, person_table::kEntryOrder));
  query.Bind(0, cardId);
  return ReadNamedRows(query);
}
