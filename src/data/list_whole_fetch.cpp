/*
 * Fetches the register list in one pass into a row store, letting an optional filter drop rows as
 * they arrive, and serves the blobs of those rows. Fetch prepares the whole statement only when
 * its text changed, binds the description's values, copies each passing row and closes the cursor;
 * it also resets the cache of blob ids. BlobReadAgain rebuilds that cache on its first call under
 * a new transaction number, by selecting every card's key with its blob columns, then reads the
 * requested blob by the id it holds.
 */
#include "data/list_whole_fetch.h"

#include <QStringList>
#include <algorithm>

#include "data/card_table.h"
#include "data/firebird/db_error.h"
#include "data/firebird/fb_api.h"
#include "data/list_statements.h"

ListWholeFetch::ListWholeFetch(Database& database) : database_(database), statement_(database) {}

void ListWholeFetch::Fetch(const ListDescription& list, const RowFilter& filter) {
  const ListStatement whole = list_statements::Whole(list);
  // Reprepares only when the rendered text differs, so fetching the same description again reuses
  // the prepared statement.
  if (statement_.Sql() != whole.sql) statement_.Prepare(whole.sql);
  for (size_t i = 0; i < whole.values.size(); ++i) statement_.Bind(static_cast<int>(i), whole.values[i]);
  statement_.Open();
  rows_.Reset(statement_.ResultColumns());
  // A new fetch invalidates the ids read again: after -1, BlobReadAgain rereads them on its next
  // call for any other transaction number.
  blobIdsFrom_ = -1;
  blobIdsOfCard_.clear();
  try {
    while (statement_.Next())
      if (!filter || filter(statement_)) rows_.Append(statement_.RowBuffer());
  } catch (...) {
    statement_.Close();
    rows_.Clear();
    throw;
  }
  // The rows are all here; blobs stay readable by id for the life of the transaction.
  statement_.Close();
}

void ListWholeFetch::Clear() {
  rows_.Clear();
  blobIdsOfCard_.clear();
  blobIdsFrom_ = -1;
}

void ListWholeFetch::ReadBlobIds() {
  // One pass over the cards for the ids of every blob column the list shows.
  const Columns& columns = rows_.ColumnList();
  blobColumns_.clear();
  QStringList names;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].type != fbapi::kBlob) continue;
    // Only blob columns of the card table can be reread by card key; a blob from any other table
    // aborts with a DbError naming the field.
    if (columns[c].relation.compare(card_table::kTable, Qt::CaseInsensitive) != 0)
      throw DbError(QStringLiteral("Списъкът не може да прочете отново полето %1.").arg(columns[c].name));
    blobColumns_.push_back(static_cast<int>(c));
    names << QStringLiteral("C.") + columns[c].field;
  }
  blobIdsOfCard_.clear();
  // No where clause: it reads every card, column 0 the card id and columns 1 onward in
  // blobColumns_ order.
  Statement read(database_, QStringLiteral("select C.") + card_table::kCardId + u',' + names.join(u',') +
                                QStringLiteral(" from ") + card_table::kTable + QStringLiteral(" C"));
  read.Open();
  while (read.Next()) {
    std::vector<std::optional<BlobId>>& ids = blobIdsOfCard_[read.Value(0).toInt()];
    for (int i = 1; i <= static_cast<int>(blobColumns_.size()); ++i) {
      // Read position i matches blobColumns_[i - 1], so ids gets one entry per blob column in that
      // order; a NULL blob becomes nullopt.
      const QVariant id = DecodeField(read.ResultColumns()[static_cast<size_t>(i)], read.RowBuffer(), {});
      ids.push_back(id.isNull() ? std::nullopt : std::optional<BlobId>(id.value<BlobId>()));
    }
  }
  read.Close();
}

QVariant ListWholeFetch::BlobReadAgain(int cardId, int column, int transaction) {
  if (blobIdsFrom_ != transaction) {
    ReadBlobIds();
    blobIdsFrom_ = transaction;
  }
  const auto card = blobIdsOfCard_.find(cardId);
  if (card == blobIdsOfCard_.end()) return {};  // deleted by another workstation since
  // `column` is a row-store column index; its position in blobColumns_ picks the id, and a column
  // that is not a shown blob column gives a position past the end, so at() throws.
  const auto place = std::find(blobColumns_.begin(), blobColumns_.end(), column);
  const std::optional<BlobId>& id = card->second.at(static_cast<size_t>(place - blobColumns_.begin()));
  if (!id) return {};
  return statement_.ReadBlob(*id);
}
