#include "data/list_query.h"

#include <algorithm>

#include "core/date_time.h"
#include "core/text_helpers.h"
#include "data/card_table.h"
#include "data/firebird/database.h"
#include "data/firebird/db_error.h"
#include "data/list_statements.h"
#include "data/nom_table.h"

const QString& ListQuery::BaseStatement() { return list_statements::BaseStatement(); }

ListQuery::ListQuery(Database& database, NomTable& nom, QObject* parent)
    : QObject(parent),
      database_(database),
      nom_(nom),
      memberCount_(std::make_unique<Statement>(
          database, QStringLiteral("select count(*) from rgs_person p where p.card_id=?"))),
      keys_(std::make_unique<ListKeyIndex>(database)),
      blocks_(std::make_unique<ListBlockReader>(database)),
      whole_(std::make_unique<ListWholeFetch>(database)) {
  for (const ListField& field : RegisterListFields())
    lookupKeyField_.push_back(field.source == ListField::Source::Lookup ? FieldIndex(field.keyField) : -1);
  cardIdField_ = FieldIndex(card_table::kCardId);
  regNumField_ = FieldIndex(card_table::kRegNum);
  connect(keys_.get(), &ListKeyIndex::RowsAboutToBeAppended, this, &ListQuery::RowsAboutToBeAppended);
  connect(keys_.get(), &ListKeyIndex::RowsAppended, this, &ListQuery::RowsAppended);
  connect(keys_.get(), &ListKeyIndex::Completed, this, &ListQuery::KeysCame);
}

ListQuery::~ListQuery() { database_.DefaultTransaction().Detach(this); }

int ListQuery::FieldIndex(const QString& name) const {
  const auto& fields = RegisterListFields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

void ListQuery::Open() {
  if (open_) return;
  nom_.OpenIfClosed();
  lookupNomColumn_.clear();
  for (const ListField& field : RegisterListFields()) {
    const bool lookup = field.source == ListField::Source::Lookup;
    lookupNomColumn_.push_back(lookup ? nom_.ColumnIndex(field.nomColumn) : -1);
  }
  rowOfCard_.Clear();
  // Told of the transaction's end before the key statement is (which closes itself then), so
  // that the keys still to come can be fetched before it.
  database_.DefaultTransaction().Attach(this);
  // A record filter sees every row as it is fetched, so a filtered list comes whole.
  keyed_ = !filter_;
  whole_->Clear();
  blocks_->Clear();
  if (keyed_) {
    blocks_->Reset(description_);
    TakeColumns(blocks_->RowColumns());
    keys_->Start(description_);
    blocks_->SetWalkable(keys_->WalksNumberIndex());
    // The first keys (all of a short list); the list may turn out to need fetching whole.
    keys_->Fetch(openingKeys_, false);
  } else {
    FetchEveryRow();
  }
  open_ = true;
  if (keyed_ && keys_->Pending()) StartKeyTimer();
  rowsFromTransaction_ = transactionEnds_;
  current_ = FetchedRowCount() > 0 ? 0 : -1;
  emit Opened(FetchedRowCount());
  emit CurrentRowChanged(current_);
}

void ListQuery::StartKeyTimer() {
  if (!keyTimer_) {
    keyTimer_ = new QTimer(this);
    keyTimer_->setSingleShot(true);
    keyTimer_->setInterval(0);
    connect(keyTimer_, &QTimer::timeout, this, &ListQuery::FetchKeysInBackground);
  }
  keyTimer_->start();
}

void ListQuery::TakeColumns(const Columns& columns) {
  columnOfField_.assign(RegisterListFields().size(), -1);
  for (size_t f = 0; f < RegisterListFields().size(); ++f) {
    const ListField& field = RegisterListFields()[f];
    if (field.source != ListField::Source::Column) continue;
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].name.compare(field.name, Qt::CaseInsensitive) == 0) columnOfField_[f] = static_cast<int>(c);
  }
}

void ListQuery::CompleteKeys() const {
  if (keyed_ && keys_->Pending()) keys_->Fetch(-1, open_);
}

void ListQuery::FetchKeysInBackground() {
  if (!open_ || !keyed_ || !keys_->Pending()) return;
  keys_->Fetch(keysPerTurn_, true);
  if (keys_->Pending()) keyTimer_->start();
}

void ListQuery::KeysCame(bool announced) {
  if (keyTimer_) keyTimer_->stop();
  if (!rowOfCard_.Build(keys_->Keys())) {
    // A card on several rows (several holders): the kept blocks hold one row per card, so the
    // list is fetched whole, the same rows in the same order.
    SwitchToEveryRow();
    return;
  }
  if (announced) emit RowCountChanged(RowCount());
}

void ListQuery::SwitchToEveryRow() {
  const bool wasOpen = open_;
  keyed_ = false;
  keys_->Close();
  blocks_->Clear();
  FetchEveryRow();
  if (!wasOpen) return;  // still opening: Open announces the list
  if (current_ >= RowCount()) current_ = RowCount() - 1;
  emit Opened(RowCount());
  emit CurrentRowChanged(current_);
}

void ListQuery::FetchEveryRow() {
  whole_->Fetch(description_, filter_);
  TakeColumns(whole_->Rows().ColumnList());
  rowOfCard_.Build(CardIdOfEveryRow());
}

ListQuery::RowPlace ListQuery::PlaceOfRow(int row) const {
  if (!keyed_) return {&whole_->Rows(), row};
  const ListRowCache::Place place = blocks_->Find(row, keys_->Keys());
  if (place.state != ListRowCache::State::Cached) return {};
  return {place.rows, place.row};
}

size_t ListQuery::RowMemoryBytes() const {
  return keys_->MemoryBytes() + rowOfCard_.MemoryBytes() + blocks_->MemoryBytes() + whole_->Rows().MemoryBytes();
}

int ListQuery::RowCount() const {
  CompleteKeys();
  return FetchedRowCount();
}

void ListQuery::Close() {
  database_.DefaultTransaction().Detach(this);
  if (!open_) return;
  if (keyTimer_) keyTimer_->stop();
  keys_->Close();
  blocks_->Clear();
  whole_->Clear();
  rowOfCard_.Clear();
  open_ = false;
  keyed_ = false;
  current_ = -1;
  emit Closed();
}

ListQuery::KeepOverCommit::KeepOverCommit(ListQuery& list) : list_(list), keeps_(list.CanRereadCards()) {
  if (keeps_) ++list_.keepers_;
}

ListQuery::KeepOverCommit::~KeepOverCommit() {
  if (keeps_) --list_.keepers_;
}

void ListQuery::TransactionEnding() {
  if (keepers_ > 0 && open_) {
    // The key statement ends with the transaction: the keys still to come are fetched first.
    CompleteKeys();
    ++transactionEnds_;
    // Kept blocks hold blob ids of the ending transaction: rows are fetched again as they are
    // asked for, in the transaction that follows.
    blocks_->DropBlocks();
    return;
  }
  Close();
}

QVariant ListQuery::Value(int row, int field) const {
  const ListField& f = RegisterListFields().at(field);
  switch (f.source) {
    case ListField::Source::MemberCount:
      return MemberCount(row);
    case ListField::Source::Lookup: {
      const QVariant key = Value(row, lookupKeyField_[field]);
      if (key.isNull()) return {};
      // The code list closes with the transaction; rows kept over its end still name codes.
      nom_.OpenIfClosed();
      const QVariant cell = nom_.CellAt(lookupNomColumn_[field], key.toInt());
      if (cell.isNull()) return {};
      return WithoutTrailingBlanks(cell.toString().left(f.size));
    }
    case ListField::Source::Column:
      break;
  }
  const int column = columnOfField_.at(field);
  if (column < 0) return {};
  if (keyed_ && field == cardIdField_) return keys_->KeyAt(row);
  if (keyed_ && field == regNumField_) return keys_->RegNumAt(row);
  const RowPlace place = PlaceOfRow(row);
  if (!place.rows) return {};
  QVariant value = place.rows->Value(place.row, column);
  if (value.userType() != qMetaTypeId<BlobId>()) return value;
  if (!keyed_ && rowsFromTransaction_ != transactionEnds_) return whole_->BlobReadAgain(CardIdAt(row), column, transactionEnds_);
  return whole_->ReadBlob(value.value<BlobId>());
}

QVariant ListQuery::Value(int row, const QString& field) const {
  const int index = FieldIndex(field);
  if (index < 0) throw DbError(QStringLiteral("Списъкът няма поле %1.").arg(field));
  return Value(row, index);
}

QString ListQuery::DisplayText(int row, int field) const {
  const ListField& f = RegisterListFields().at(field);
  if (f.name == card_table::kCardId) return QString::number(row + 1);
  const QVariant value = Value(row, field);
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDateTime) {
    const QDateTime dt = value.toDateTime();
    return dt.time() == QTime(0, 0) ? FormatShortDate(dt.date()) : FormatDateTimeDropMidnight(dt);
  }
  if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

void ListQuery::SetCurrentRow(int row) {
  if (row < -1 || (row >= FetchedRowCount() && row >= RowCount())) return;
  if (row == current_) return;
  current_ = row;
  emit CurrentRowChanged(current_);
}

QVariant ListQuery::CurrentValue(const QString& field) const {
  if (current_ < 0) return {};
  return Value(current_, field);
}

bool ListQuery::Locate(const QString& field, const QVariant& value) {
  const int index = FieldIndex(field);
  if (index < 0) throw DbError(QStringLiteral("Списъкът няма поле %1.").arg(field));
  CompleteKeys();
  if (field.compare(card_table::kCardId, Qt::CaseInsensitive) == 0 && value.canConvert<int>() && !value.isNull() &&
      rowOfCard_.Unique()) {
    bool ok = false;
    const int key = value.toInt(&ok);
    const int row = ok ? RowOfCard(key) : -1;
    if (row < 0) return false;
    SetCurrentRow(row);
    return true;
  }
  for (int row = 0; row < RowCount(); ++row) {
    if (Value(row, index) == value) {
      SetCurrentRow(row);
      return true;
    }
  }
  return false;
}

int ListQuery::MemberCount(int row) const {
  memberCount_->Bind(0, Value(row, cardIdField_));
  return memberCount_->ScalarValue().toInt();
}

int ListQuery::ColumnOf(const QString& field) const { return columnOfField_.at(FieldIndex(field)); }

int ListQuery::CardIdAt(int row) const {
  if (keyed_) return keys_->KeyAt(row);
  return whole_->Rows().Value(row, ColumnOf(card_table::kCardId)).toInt();
}

int ListQuery::RegNumAt(int row) const {
  if (keyed_) return keys_->RegNumAt(row);
  return whole_->Rows().Value(row, ColumnOf(card_table::kRegNum)).toInt();
}

std::vector<int> ListQuery::CardIdOfEveryRow() const {
  std::vector<int> keys(static_cast<size_t>(FetchedRowCount()));
  for (size_t row = 0; row < keys.size(); ++row) keys[row] = CardIdAt(static_cast<int>(row));
  return keys;
}

int ListQuery::RowOfCard(int cardId) const {
  if (!open_) return -1;
  CompleteKeys();
  if (rowOfCard_.Unique()) return rowOfCard_.RowOf(cardId);
  for (int row = 0; row < RowCount(); ++row)
    if (CardIdAt(row) == cardId) return row;
  return -1;
}

bool ListQuery::CanRereadCards() const { return open_ && !filter_ && description_.order.IsByRegNumAlone(); }

void ListQuery::InsertRow(int row, int cardId, int regNum, const unsigned char* message) {
  emit RowAboutToBeInserted(row);
  blocks_->CloseWalk();  // the rows after it move: the walk's place in the list no longer holds
  if (keyed_)
    keys_->Insert(row, cardId, regNum);  // its row is fetched with its block when it is first asked for
  else
    whole_->Rows().Insert(row, message);
  rowOfCard_.Inserted(row, cardId);
  if (current_ >= row) ++current_;
  emit RowInserted(row);
}

void ListQuery::RemoveRow(int row) {
  emit RowAboutToBeRemoved(row);
  blocks_->CloseWalk();  // the rows after it move: the walk's place in the list no longer holds
  const int cardId = CardIdAt(row);
  if (keyed_)
    keys_->Remove(row);
  else
    whole_->Rows().Remove(row);
  rowOfCard_.Removed(row, cardId);
  // A removed current row hands its place to the card after it, as a reopen on the same
  // row number would.
  if (current_ > row || current_ >= RowCount()) current_ = RowCount() > 0 ? current_ - 1 : -1;
  if (current_ < 0 && RowCount() > 0) current_ = 0;
  emit RowRemoved(row);
}

int ListQuery::PlaceOfRegNum(int regNum) const {
  // The rows are in registration-number order: the first row with a higher number.
  int low = 0, high = RowCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (RegNumAt(middle) <= regNum)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

bool ListQuery::RereadCard(int cardId) {
  if (!CanRereadCards()) return false;
  // A card on several rows (several holders) is left to a whole opening: false, as when the
  // list cannot put a card in place at all.
  CompleteKeys();
  if (!rowOfCard_.Unique()) return false;
  nom_.OpenIfClosed();
  // The list's own select and condition with the card's key: the row comes exactly as an
  // opening of the list would fetch it.
  const ListStatement reread = list_statements::Reread(description_);
  if (!reread_) reread_ = std::make_unique<Statement>(database_);
  if (reread_->Sql() != reread.sql) reread_->Prepare(reread.sql);
  const int valueCount = static_cast<int>(reread.values.size());
  for (int i = 0; i < valueCount; ++i) reread_->Bind(i, reread.values[static_cast<size_t>(i)]);
  reread_->Bind(valueCount, cardId);
  reread_->Open();
  const int previousCurrent = current_;
  const int countBefore = RowCount();
  try {
    const int keyColumn = reread_->ColumnIndex(QString(card_table::kCardId));
    const int regNumColumn = reread_->ColumnIndex(QString(card_table::kRegNum));
    bool found = false;
    while (!found && reread_->Next()) found = reread_->Value(keyColumn).toInt() == cardId;
    int row = RowOfCard(cardId);
    const int regNum = found ? reread_->Value(regNumColumn).toInt() : 0;
    if (row >= 0 && (!found || RegNumAt(row) != regNum)) {
      RemoveRow(row);
      row = -1;
    }
    if (found && row >= 0) {
      if (keyed_)
        blocks_->Replace(cardId, reread_->RowBuffer());  // a row not kept is fetched afresh anyway
      else
        whole_->Rows().Replace(row, reread_->RowBuffer());
      emit RowReplaced(row);
    } else if (found) {
      InsertRow(PlaceOfRegNum(regNum), cardId, regNum, reread_->RowBuffer());
    }
  } catch (...) {
    reread_->Close();
    throw;
  }
  reread_->Close();
  // The card's blobs changed with it: ids read again by key are taken afresh.
  whole_->ForgetBlobIds();
  if (RowCount() != countBefore) emit RowCountChanged(RowCount());
  if (current_ != previousCurrent) emit CurrentRowChanged(current_);
  return true;
}
