/*
 * Fetches the list's ordered keys and registration numbers into two parallel vectors. Start
 * prepares and opens the key statement. Each Fetch appends a turn of rows and announces it, and
 * the last turn closes the statement and emits Completed. When the register refuses the
 * number-index plan, the engine's own plan is used instead. That refusal is remembered by its
 * text, so the next Start asks only for the plan that worked.
 */
#include "data/list_key_index.h"

#include "data/firebird/db_error.h"
#include "data/list_statements.h"

ListKeyIndex::ListKeyIndex(Database& database, QObject* parent) : QObject(parent), statement_(database) {}

void ListKeyIndex::Start(const ListDescription& list) {
  Close();
  const ListStatement planned = list_statements::Keys(list, true);
  ListStatement keys = planned;
  // A plan that failed earlier is not tried again.
  if (planned.sql == refusedPlan_) keys = list_statements::Keys(list, false);
  // The prepared statement is reused while its text is unchanged.
  if (statement_.Sql() != keys.sql) {
    try {
      statement_.Prepare(keys.sql);
    } catch (const DbError&) {
      // A register whose indexes are named otherwise: the engine's own plan, sorted. The
      // refusal is remembered, so that the next opening does not ask again.
      keys = list_statements::Keys(list, false);
      // When both plans read the same, there is nothing else to try and the error goes to the
      // caller.
      if (keys.sql == planned.sql) throw;
      refusedPlan_ = planned.sql;
      statement_.Prepare(keys.sql);
    }
  }
  // A walk is possible only when the list runs along the number index and the planned statement is
  // the one that runs.
  walksIndex_ = list_statements::WalksNumberIndex(list) && statement_.Sql() == planned.sql;
  for (size_t i = 0; i < keys.values.size(); ++i) statement_.Bind(static_cast<int>(i), keys.values[i]);
  statement_.Open();
  pending_ = true;
}

void ListKeyIndex::Fetch(int count, bool announce) {
  if (!pending_) return;
  const int first = Count();
  bool more = true;
  try {
    const Columns& columns = statement_.ResultColumns();
    // Once `count` rows are in, Next is not called again, so `more` stays true. The end is then
    // found by a later Fetch, which may append nothing.
    for (int fetched = 0; (count < 0 || fetched < count) && (more = statement_.Next()); ++fetched) {
      keys_.push_back(DecodeField(columns[0], statement_.RowBuffer(), {}).toInt());
      regNums_.push_back(DecodeField(columns[1], statement_.RowBuffer(), {}).toInt());
    }
  } catch (...) {
    // On an error the statement ends, but the keys already fetched are kept.
    statement_.Close();
    pending_ = false;
    throw;
  }
  if (!more) {
    statement_.Close();
    pending_ = false;
    // The last turn trims the vectors, since no more keys come.
    keys_.shrink_to_fit();
    regNums_.shrink_to_fit();
  }
  // The rows are announced as they are appended: a grid asks for the rows it was told of.
  const int last = Count() - 1;
  if (announce && last >= first) {
    emit RowsAboutToBeAppended(first, last);
    emit RowsAppended(first, last);
  }
  // Completed comes even from a silent turn, telling the receiver whether the rows were announced.
  if (!more) emit Completed(announce);
}

void ListKeyIndex::Close() {
  if (pending_) statement_.Close();
  pending_ = false;
  // Assigning empty vectors also gives back their memory.
  keys_ = {};
  regNums_ = {};
}

// `row` must be within 0..Count(); the two vectors are changed together so row i keeps its key and
// number.
void ListKeyIndex::Insert(int row, int key, int regNum) {
  keys_.insert(keys_.begin() + row, key);
  regNums_.insert(regNums_.begin() + row, regNum);
}

void ListKeyIndex::Remove(int row) {
  keys_.erase(keys_.begin() + row);
  regNums_.erase(regNums_.begin() + row);
}
