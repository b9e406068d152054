#include "data/list_query.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "core/date_time.h"
#include "core/text_helpers.h"
#include "data/card_table.h"
#include "data/firebird/database.h"
#include "data/firebird/db_error.h"
#include "data/firebird/fb_api.h"
#include "data/nom_table.h"

// The register list's statement, shown and copied as it stands.
const QString ListQuery::kBaseStatement = QStringLiteral(
    "select CARD_ID,KIDS,REG_NUM, REGDATE, GROUP1, GROUP2, GRUPA,GRUPA_DATE,STATUS,ADRESS,ADRESS_DATE,HARD_LIFE, "
    "C.NOTES, N_INVALIDS, DOC_IDTXT,LASTDEK_ID,LASTDEK_DATE,PROT_ID,PROT_DATE, POINTS_YEAR,POINTS,POINTS_DESCR,"
    "CLASSINFO,ONLY_PARENT, YOUNG_FAMILY, KIDS_AGE, PERSON_ID,NAME,EGN,INV_PROC,INV_DATE,TELK_NUM,SYS_NOTES from "
    "RGS_CARD C,RGS_PERSON  P where C.CARD_ID=P.CARD_ID and P.PERSON_TYPE = 0");

ListQuery::ListQuery(Database& database, NomTable& nom, QObject* parent)
    : QObject(parent),
      database_(database),
      nom_(nom),
      lines_{kBaseStatement, QString(), QString()},
      statement_(database),
      keyRead_(database),
      blocks_(kKeptBlocks) {
  for (const ListField& field : RegisterListFields())
    lookupKeyField_.push_back(field.source == ListField::Source::Lookup ? FieldIndex(field.keyField) : -1);
  cardIdField_ = FieldIndex(card_table::kCardId);
  regNumField_ = FieldIndex(card_table::kRegNum);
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
  rowOfCard_.clear();
  rowOfCardBuilt_ = false;
  // Told of the transaction's end before the key statement is (which closes itself then), so
  // that the keys still to come can be fetched before it.
  database_.DefaultTransaction().Attach(this);
  // A record filter sees every row as it is fetched, so a filtered list comes whole.
  keyed_ = !filter_;
  if (keyed_)
    OpenKeys();
  else
    OpenEveryRow();
  open_ = true;
  if (keyed_ && keysPending_) {
    if (!keyTimer_) {
      keyTimer_ = new QTimer(this);
      keyTimer_->setSingleShot(true);
      keyTimer_->setInterval(0);
      connect(keyTimer_, &QTimer::timeout, this, &ListQuery::FetchKeysInBackground);
    }
    keyTimer_->start();
  }
  rowsFromTransaction_ = transactionEnds_;
  blobIdsFrom_ = -1;
  blobIdsOfCard_.clear();
  current_ = FetchedRowCount() > 0 ? 0 : -1;
  emit Opened(FetchedRowCount());
  emit CurrentRowChanged(current_);
}

QString ListQuery::KeyStatement() const {
  // The fixed select's tables and join with only the two keys selected: the same rows in the
  // same order, a few bytes each.
  const QString& base = lines_[0];
  const qsizetype from = base.indexOf(QStringLiteral(" from "), 0, Qt::CaseInsensitive);
  return QStringLiteral("select C.") + card_table::kCardId + QStringLiteral(", C.") + card_table::kRegNum +
         base.mid(from) + u'\n' + lines_[1] + StreamingPlan() + u'\n' + OrderingWithTieBreak();
}

QString ListQuery::OrderingWithTieBreak() const {
  // Cards the ordering ranks alike (the ranking's equal criteria) come in registration-number
  // order: the engine's sort leaves their order to chance, and it would change with the width
  // of the sorted rows.
  if (lines_[2].trimmed().isEmpty() || OrderedByRegNum()) return lines_[2];
  return lines_[2] + QStringLiteral(", C.") + card_table::kRegNum;
}

QString ListQuery::BlockStatement() const {
  // The list's own select and condition: a block's rows come exactly as an opening would
  // fetch them. A shorter last block repeats its last key, so one prepared text serves all.
  QStringList marks;
  for (int i = 0; i < kBlockRows; ++i) marks << QStringLiteral("?");
  // The holder's key is the card's; asked of the person table, the engine looks the block's
  // people up by their index instead of reading every person.
  return lines_[0] + u'\n' + lines_[1] + QStringLiteral("\nand P.") + card_table::kCardId + QStringLiteral(" in (") +
         marks.join(u',') + u')';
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

void ListQuery::OpenKeys() {
  const QString blockSql = BlockStatement();
  if (!blockRead_) blockRead_ = std::make_unique<Statement>(database_);
  if (blockRead_->Sql() != blockSql) blockRead_->Prepare(blockSql);
  QString keySql = KeyStatement();
  const QString plan = StreamingPlan();
  walkable_ = !plan.isEmpty();
  if (keyRead_.Sql() != keySql) {
    try {
      keyRead_.Prepare(keySql);
    } catch (const DbError&) {
      // A register whose indexes are named otherwise: the engine's own plan, sorted.
      if (plan.isEmpty()) throw;
      keySql.replace(plan, QString());
      if (keyRead_.Sql() != keySql) keyRead_.Prepare(keySql);
    }
  }
  walkable_ = walkable_ && keyRead_.Sql().contains(plan);
  CloseWalk();
  keys_.clear();
  regNums_.clear();
  rowOfCard_.clear();
  rowOfCardBuilt_ = false;
  cardKeysUnique_ = true;
  rows_.Clear();
  blocks_.Reset(blockRead_->ResultColumns());
  TakeColumns(blockRead_->ResultColumns());
  keyRead_.Open();
  keysPending_ = true;
  FetchKeys(openingKeys_, false);
}

QString ListQuery::StreamingPlan() const {
  // The whole register in registration-number order: walked along the number's index, the
  // first keys come at once instead of after a sort of every card (the schema's index names).
  static const QRegularExpression holdersOnly(QStringLiteral("^\\s*(and\\s+P\\.PERSON_TYPE\\s*=\\s*0\\s*)?$"),
                                              QRegularExpression::CaseInsensitiveOption);
  if (!OrderedByRegNum() || !holdersOnly.match(lines_[1]).hasMatch()) return {};
  return QStringLiteral("\nPLAN JOIN (C ORDER RGS_CARD_IDX1, P INDEX (FK_RGS_PERSON))");
}

void ListQuery::FetchKeys(int count, bool announce) const {
  if (!keysPending_) return;
  const int first = static_cast<int>(keys_.size());
  bool more = true;
  try {
    const Columns& columns = keyRead_.ResultColumns();
    for (int fetched = 0; (count < 0 || fetched < count) && (more = keyRead_.Next()); ++fetched) {
      keys_.push_back(DecodeField(columns[0], keyRead_.RowBuffer(), {}).toInt());
      regNums_.push_back(DecodeField(columns[1], keyRead_.RowBuffer(), {}).toInt());
    }
  } catch (...) {
    keyRead_.Close();
    keysPending_ = false;
    throw;
  }
  auto* self = const_cast<ListQuery*>(this);
  const int last = static_cast<int>(keys_.size()) - 1;
  if (!more) {
    keyRead_.Close();
    keysPending_ = false;
    if (self->keyTimer_) self->keyTimer_->stop();
  }
  // The rows are announced as they are appended: a grid asks for the rows it was told of.
  if (announce && last >= first) {
    emit self->RowsAboutToBeAppended(first, last);
    emit self->RowsAppended(first, last);
  }
  if (!more) KeysCame();
  if (announce && !more && keyed_) emit self->RowCountChanged(RowCount());
}

void ListQuery::CompleteKeys() const {
  if (keyed_ && keysPending_) FetchKeys(-1, open_);
}

void ListQuery::FetchKeysInBackground() {
  if (!open_ || !keyed_ || !keysPending_) return;
  FetchKeys(keysPerTurn_, true);
  if (keysPending_) keyTimer_->start();
}

void ListQuery::KeysCame() const {
  rowOfCard_.resize(keys_.size());
  for (size_t row = 0; row < keys_.size(); ++row) rowOfCard_[row] = {keys_[row], static_cast<int>(row)};
  std::sort(rowOfCard_.begin(), rowOfCard_.end());
  const bool unique = std::adjacent_find(rowOfCard_.begin(), rowOfCard_.end(), [](const auto& a, const auto& b) {
                        return a.first == b.first;
                      }) == rowOfCard_.end();
  if (!unique) {
    // A card on several rows (several holders): the kept blocks hold one row per card, so the
    // list is fetched whole, the same rows in the same order.
    const_cast<ListQuery*>(this)->SwitchToEveryRow();
    return;
  }
  keys_.shrink_to_fit();
  regNums_.shrink_to_fit();
  rowOfCardBuilt_ = true;
  cardKeysUnique_ = true;
}

void ListQuery::SwitchToEveryRow() {
  const bool wasOpen = open_;
  CloseWalk();
  keyed_ = false;
  keys_ = {};
  regNums_ = {};
  rowOfCard_ = {};
  rowOfCardBuilt_ = false;
  OpenEveryRow();
  if (!wasOpen) return;  // still opening: Open announces the list
  if (current_ >= RowCount()) current_ = RowCount() - 1;
  emit Opened(RowCount());
  emit CurrentRowChanged(current_);
}

void ListQuery::OpenEveryRow() {
  const QString sql = Sql();
  if (statement_.Sql() != sql) statement_.Prepare(sql);
  statement_.Open();
  const Columns& columns = statement_.ResultColumns();
  rows_.Reset(columns);
  blocks_.Reset({});
  TakeColumns(columns);
  try {
    while (statement_.Next())
      if (!filter_ || filter_(statement_)) rows_.Append(statement_.RowBuffer());
  } catch (...) {
    statement_.Close();
    rows_.Clear();
    throw;
  }
  // The rows are all here; blobs stay readable by id for the life of the transaction.
  statement_.Close();
}

void ListQuery::CloseWalk() const {
  if (walkNext_ >= 0 && walkRead_) walkRead_->Close();
  walkNext_ = -1;
}

bool ListQuery::ReadBlockByWalk(int first, int end) const {
  if (!walkable_) return false;
  if (walkNext_ != first) {
    if (first != 0) return false;  // a walk starts at the top: the rows before are not read twice
    CloseWalk();
    const QString sql = lines_[0] + u'\n' + lines_[1] + StreamingPlan() + u'\n' + OrderingWithTieBreak();
    if (!walkRead_) walkRead_ = std::make_unique<Statement>(database_);
    if (walkRead_->Sql() != sql) walkRead_->Prepare(sql);
    walkRead_->Open();
    walkNext_ = 0;
  }
  const int keyColumn = columnOfField_.at(static_cast<size_t>(cardIdField_));
  const Column& key = walkRead_->ResultColumns().at(static_cast<size_t>(keyColumn));
  const int block = blocks_.BeginBlock();
  try {
    for (int row = first; row < end; ++row) {
      // The walk and the keys read the same rows in the same order; a row another workstation
      // committed in between (or a card moved by a save) parts them, and the block is looked up
      // by its keys instead.
      if (!walkRead_->Next() || DecodeField(key, walkRead_->RowBuffer(), {}).toInt() != keys_[static_cast<size_t>(row)]) {
        blocks_.Discard(block);
        CloseWalk();
        return false;
      }
      blocks_.Add(block, keys_[static_cast<size_t>(row)], walkRead_->RowBuffer());
    }
  } catch (...) {
    blocks_.Discard(block);
    CloseWalk();
    throw;
  }
  walkNext_ = end;
  return true;
}

void ListQuery::FetchBlockOf(int row) const {
  const int first = row / kBlockRows * kBlockRows;
  const int end = std::min(first + kBlockRows, static_cast<int>(keys_.size()));
  if (ReadBlockByWalk(first, end)) return;
  std::vector<int> wanted(keys_.begin() + first, keys_.begin() + end);
  for (int i = 0; i < kBlockRows; ++i) blockRead_->Bind(i, wanted[static_cast<size_t>(std::min(i, end - first - 1))]);
  std::sort(wanted.begin(), wanted.end());
  std::vector<bool> got(wanted.size(), false);
  const int keyColumn = columnOfField_.at(static_cast<size_t>(cardIdField_));
  const Column& key = blockRead_->ResultColumns().at(static_cast<size_t>(keyColumn));
  const int block = blocks_.BeginBlock();
  blockRead_->Open();
  try {
    while (blockRead_->Next()) {
      const int cardId = DecodeField(key, blockRead_->RowBuffer(), {}).toInt();
      // A condition with an "or" of its own may bring other cards along: only the block's
      // keys count, each once.
      const auto place = std::lower_bound(wanted.begin(), wanted.end(), cardId);
      if (place == wanted.end() || *place != cardId || got[static_cast<size_t>(place - wanted.begin())]) continue;
      got[static_cast<size_t>(place - wanted.begin())] = true;
      blocks_.Add(block, cardId, blockRead_->RowBuffer());
    }
  } catch (...) {
    blockRead_->Close();
    throw;
  }
  blockRead_->Close();
  // Within the transaction the list opened in, every key is found. After a card's save has
  // committed, a block reads what the register holds now: a card another workstation deleted
  // or moved out of the list's condition meanwhile keeps its row (the count and row numbers
  // stay as the clerk saw them until F5) with nothing but its row number and keys, never
  // another card's fields.
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!got[i]) blocks_.AddMissing(block, wanted[i]);
}

ListQuery::RowPlace ListQuery::PlaceOfRow(int row) const {
  if (!keyed_) return {&rows_, row};
  const int cardId = keys_.at(static_cast<size_t>(row));
  ListRowCache::Place place = blocks_.Find(cardId);
  if (place.state == ListRowCache::State::NotCached) {
    FetchBlockOf(row);
    place = blocks_.Find(cardId);
  }
  if (place.state != ListRowCache::State::Cached) return {};
  return {place.rows, place.row};
}

size_t ListQuery::RowMemoryBytes() const {
  const size_t keyBytes = keys_.capacity() * sizeof(int) + regNums_.capacity() * sizeof(int) +
                          rowOfCard_.capacity() * sizeof(std::pair<int, int>);
  return keyBytes + blocks_.MemoryBytes() + rows_.MemoryBytes();
}

int ListQuery::RowCount() const {
  CompleteKeys();
  return FetchedRowCount();
}

void ListQuery::Close() {
  database_.DefaultTransaction().Detach(this);
  if (!open_) return;
  if (keyTimer_) keyTimer_->stop();
  if (keysPending_) keyRead_.Close();
  keysPending_ = false;
  CloseWalk();
  open_ = false;
  keyed_ = false;
  rows_.Clear();
  keys_ = {};
  regNums_ = {};
  blocks_.Clear();
  rowOfCard_ = {};
  rowOfCardBuilt_ = false;
  blobIdsOfCard_.clear();
  blobIdsFrom_ = -1;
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
    blocks_.Clear();
    CloseWalk();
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
  if (keyed_ && field == cardIdField_) return keys_.at(static_cast<size_t>(row));
  if (keyed_ && field == regNumField_) return regNums_.at(static_cast<size_t>(row));
  const RowPlace place = PlaceOfRow(row);
  if (!place.rows) return {};
  QVariant value = place.rows->Value(place.row, column);
  if (value.userType() != qMetaTypeId<BlobId>()) return value;
  if (!keyed_ && rowsFromTransaction_ != transactionEnds_) return CurrentBlob(row, column);
  return statement_.ReadBlob(value.value<BlobId>());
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
  if (field.compare(card_table::kCardId, Qt::CaseInsensitive) == 0 && value.canConvert<int>() && !value.isNull()) {
    BuildRowOfCard();
    if (cardKeysUnique_) {
      bool ok = false;
      const int key = value.toInt(&ok);
      const int row = ok ? RowOfCard(key) : -1;
      if (row < 0) return false;
      SetCurrentRow(row);
      return true;
    }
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
  const QVariant cardId = Value(row, FieldIndex(card_table::kCardId));
  if (!memberCount_) {
    auto* self = const_cast<ListQuery*>(this);
    self->memberCount_ = std::make_unique<Statement>(
        database_, QStringLiteral("select count(*) from rgs_person p where p.card_id=?"));
  }
  memberCount_->Bind(0, cardId);
  return memberCount_->ScalarValue().toInt();
}

int ListQuery::ColumnOf(const QString& field) const { return columnOfField_.at(FieldIndex(field)); }

int ListQuery::CardIdAt(int row) const {
  if (keyed_) return keys_.at(static_cast<size_t>(row));
  return rows_.Value(row, ColumnOf(card_table::kCardId)).toInt();
}

int ListQuery::RegNumAt(int row) const {
  if (keyed_) return regNums_.at(static_cast<size_t>(row));
  return rows_.Value(row, ColumnOf(card_table::kRegNum)).toInt();
}

void ListQuery::BuildRowOfCard() const {
  CompleteKeys();
  if (rowOfCardBuilt_) return;
  rowOfCard_.clear();
  rowOfCard_.reserve(static_cast<size_t>(RowCount()));
  for (int row = 0; row < RowCount(); ++row) rowOfCard_.emplace_back(CardIdAt(row), row);
  std::sort(rowOfCard_.begin(), rowOfCard_.end());
  cardKeysUnique_ = std::adjacent_find(rowOfCard_.begin(), rowOfCard_.end(), [](const auto& a, const auto& b) {
                      return a.first == b.first;
                    }) == rowOfCard_.end();
  if (!cardKeysUnique_) rowOfCard_ = {};
  rowOfCardBuilt_ = true;
}

int ListQuery::RowOfCard(int cardId) const {
  if (!open_) return -1;
  CompleteKeys();
  BuildRowOfCard();
  if (!cardKeysUnique_) {
    for (int row = 0; row < RowCount(); ++row)
      if (CardIdAt(row) == cardId) return row;
    return -1;
  }
  const auto found = std::lower_bound(rowOfCard_.begin(), rowOfCard_.end(), std::pair<int, int>(cardId, INT_MIN));
  return found == rowOfCard_.end() || found->first != cardId ? -1 : found->second;
}

bool ListQuery::OrderedByRegNum() const {
  static const QRegularExpression byRegNum(QStringLiteral("^\\s*order\\s+by\\s+reg_num(\\s+asc(ending)?)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
  return byRegNum.match(lines_[2]).hasMatch();
}

bool ListQuery::CanRereadCards() const { return open_ && !filter_ && OrderedByRegNum(); }

void ListQuery::InsertRow(int row, int cardId, int regNum, const unsigned char* message) {
  emit RowAboutToBeInserted(row);
  CloseWalk();  // the rows after it move: the walk's place in the list no longer holds
  if (keyed_) {
    // Its row is fetched with its block when it is first asked for.
    keys_.insert(keys_.begin() + row, cardId);
    regNums_.insert(regNums_.begin() + row, regNum);
  } else {
    rows_.Insert(row, message);
  }
  if (rowOfCardBuilt_ && cardKeysUnique_) {
    for (auto& [key, keyRow] : rowOfCard_)
      if (keyRow >= row) ++keyRow;
    const std::pair<int, int> entry(cardId, row);
    rowOfCard_.insert(std::lower_bound(rowOfCard_.begin(), rowOfCard_.end(), entry), entry);
  }
  if (current_ >= row) ++current_;
  emit RowInserted(row);
}

void ListQuery::RemoveRow(int row) {
  emit RowAboutToBeRemoved(row);
  CloseWalk();  // the rows after it move: the walk's place in the list no longer holds
  const int cardId = CardIdAt(row);
  if (keyed_) {
    keys_.erase(keys_.begin() + row);
    regNums_.erase(regNums_.begin() + row);
  } else {
    rows_.Remove(row);
  }
  if (rowOfCardBuilt_ && cardKeysUnique_) {
    const auto found = std::lower_bound(rowOfCard_.begin(), rowOfCard_.end(), std::pair<int, int>(cardId, INT_MIN));
    if (found != rowOfCard_.end() && found->first == cardId) rowOfCard_.erase(found);
    for (auto& [key, keyRow] : rowOfCard_)
      if (keyRow > row) --keyRow;
  }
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
  BuildRowOfCard();
  if (!cardKeysUnique_) return false;
  nom_.OpenIfClosed();
  // The list's own select and condition with the card's key: the row comes exactly as an
  // opening of the list would fetch it.
  const QString sql = lines_[0] + u'\n' + lines_[1] + QStringLiteral("\nand C.") + card_table::kCardId +
                      QStringLiteral(" = ?");
  if (!reread_) reread_ = std::make_unique<Statement>(database_);
  if (reread_->Sql() != sql) reread_->Prepare(sql);
  reread_->Bind(0, cardId);
  reread_->Open();
  const int previousCurrent = current_;
  const int countBefore = RowCount();
  try {
    const int keyColumn = reread_->ColumnIndex(QString(card_table::kCardId));
    const int regNumColumn = reread_->ColumnIndex(QString(card_table::kRegNum));
    bool found = false;
    // A condition with an "or" of its own may bring other cards along: only this key counts.
    while (!found && reread_->Next()) found = reread_->Value(keyColumn).toInt() == cardId;
    int row = RowOfCard(cardId);
    const int regNum = found ? reread_->Value(regNumColumn).toInt() : 0;
    if (row >= 0 && (!found || RegNumAt(row) != regNum)) {
      RemoveRow(row);
      row = -1;
    }
    if (found && row >= 0) {
      if (keyed_)
        blocks_.Replace(cardId, reread_->RowBuffer());  // a row not kept is fetched afresh anyway
      else
        rows_.Replace(row, reread_->RowBuffer());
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
  blobIdsFrom_ = -1;
  if (RowCount() != countBefore) emit RowCountChanged(RowCount());
  if (current_ != previousCurrent) emit CurrentRowChanged(current_);
  return true;
}

QVariant ListQuery::CurrentBlob(int row, int column) const {
  const Columns& columns = rows_.ColumnList();
  if (blobIdsFrom_ != transactionEnds_) {
    // One pass over the cards for the ids of every blob column the list shows, in the
    // transaction that runs now.
    blobColumns_.clear();
    QStringList names;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].type != fbapi::kBlob) continue;
      if (columns[c].relation.compare(card_table::kTable, Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("Списъкът не може да прочете отново полето %1.").arg(columns[c].name));
      blobColumns_.push_back(static_cast<int>(c));
      names << QStringLiteral("C.") + columns[c].field;
    }
    blobIdsOfCard_.clear();
    Statement read(database_, QStringLiteral("select C.") + card_table::kCardId + u',' + names.join(u',') +
                                  QStringLiteral(" from ") + card_table::kTable + QStringLiteral(" C"));
    read.Open();
    while (read.Next()) {
      std::vector<std::optional<BlobId>>& ids = blobIdsOfCard_[read.Value(0).toInt()];
      for (int i = 1; i <= static_cast<int>(blobColumns_.size()); ++i) {
        const QVariant id = DecodeField(read.ResultColumns()[static_cast<size_t>(i)], read.RowBuffer(), {});
        ids.push_back(id.isNull() ? std::nullopt : std::optional<BlobId>(id.value<BlobId>()));
      }
    }
    read.Close();
    blobIdsFrom_ = transactionEnds_;
  }
  const auto card = blobIdsOfCard_.find(CardIdAt(row));
  if (card == blobIdsOfCard_.end()) return {};  // deleted by another workstation since
  const auto place = std::find(blobColumns_.begin(), blobColumns_.end(), column);
  const std::optional<BlobId>& id = card->second.at(static_cast<size_t>(place - blobColumns_.begin()));
  if (!id) return {};
  return statement_.ReadBlob(*id);
}
