// The parts the register list is made of, each on its own against a register made from the
// schema: the statements rendered from a description (values bound, never in the text; the
// number index's plan only for the whole register in number order), the key index (fetched in
// turns, its rows announced; the engine's own plan where the number index is named otherwise),
// the block reader (a block's rows by their keys, a card gone reads as missing) and the whole
// fetch (a record filter, blobs read again after the transaction ended); the sorted look-up of
// a card's row.
#include <QSignalSpy>
#include <QtTest>

#include "data/card_table.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/list_block_reader.h"
#include "data/list_card_rows.h"
#include "data/list_key_index.h"
#include "data/list_statements.h"
#include "data/list_whole_fetch.h"
#include "data/person_table.h"
#include "list_filters.h"
#include "temp_register.h"
#include "test_card.h"

namespace {
using Test = ListFilter::Test;

const ListDescription kWholeRegister{ListCondition::AllHolders(), ListOrder::ByRegNum()};

// Cards numbered 1..count, entered in reverse so that their keys run against their numbers;
// every third one in state 0, the others in state 1.
void AddCards(TDataModule1& data, int count) {
  for (int regNum = count; regNum >= 1; --regNum)
    TestCard(regNum)
        .Set(card_table::kStatus, regNum % 3 == 0 ? 0 : 1)
        .Person(QStringLiteral("Титуляр %1").arg(regNum))
        .Insert(data);
}

QList<int> RegNumsOf(const RowStore& rows, int regNumColumn) {
  QList<int> numbers;
  for (int row = 0; row < rows.RowCount(); ++row) numbers << rows.Value(row, regNumColumn).toInt();
  return numbers;
}

int ColumnNamed(const Columns& columns, QLatin1StringView name) {
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].name.compare(QString(name), Qt::CaseInsensitive) == 0) return static_cast<int>(c);
  return -1;
}
}  // namespace

class TestListParts : public QObject {
  Q_OBJECT

 private slots:
  // Every value is bound: the statements carry a mark for each, and the clerk's text never.
  void statementsBindEveryValue() {
    const ListCondition condition =
        HoldersWhere(HolderContains(person_table::kName, QStringLiteral("О'Р%_\\")))
            .With(CardIs(card_table::kKids, Test::AtLeast, 2));
    const ListDescription search{condition, ListOrder::ByRegNum()};
    for (const ListStatement& statement :
         {list_statements::Keys(search, true), list_statements::Whole(search), list_statements::Walk(search)}) {
      QCOMPARE(statement.values.size(), size_t(2));
      QCOMPARE(statement.values[0].toString(), QStringLiteral("%О'Р\\%\\_\\\\%"));
      QCOMPARE(statement.values[1].toInt(), 2);
      QCOMPARE(statement.sql.count(u'?'), 2);
      QVERIFY(!statement.sql.contains(QStringLiteral("О'Р")));
    }
    const ListStatement block = list_statements::Block(search, ListBlockReader::kBlockRows);
    QCOMPARE(block.sql.count(u'?'), 2 + ListBlockReader::kBlockRows);
    QCOMPARE(list_statements::Reread(search).sql.count(u'?'), 3);
  }

  // The number index is walked only for the whole register in number order; any filter, or any
  // other order, lets the engine choose.
  void numberIndexOnlyForTheWholeRegisterInNumberOrder_data() {
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<bool>("walks");
    QTest::newRow("whole register by number") << false << true << true;
    QTest::newRow("a search by number") << true << true << false;
    QTest::newRow("whole register by number downwards") << false << false << false;
  }
  void numberIndexOnlyForTheWholeRegisterInNumberOrder() {
    QFETCH(bool, filtered);
    QFETCH(bool, byNumber);
    QFETCH(bool, walks);
    ListDescription list{filtered ? HoldersWhere(CardIs(card_table::kStatus, Test::Equal, 1)) : ListCondition::AllHolders(),
                         byNumber ? ListOrder::ByRegNum() : ByRegNumDown()};
    QCOMPARE(list_statements::WalksNumberIndex(list), walks);
    QCOMPARE(list_statements::Keys(list, true).sql.contains(QStringLiteral("PLAN")), walks);
    QVERIFY(!list_statements::Keys(list, false).sql.contains(QStringLiteral("PLAN")));
  }

  // The keys come in turns, each turn announcing its rows; the last turn says so once.
  void keysComeInTurns() {
    TempRegister reg;
    AddCards(reg.Data(), 300);
    ListKeyIndex keys(reg.Data().Db());
    QSignalSpy appended(&keys, &ListKeyIndex::RowsAppended);
    QSignalSpy completed(&keys, &ListKeyIndex::Completed);
    keys.Start(kWholeRegister);
    QVERIFY(keys.WalksNumberIndex());
    keys.Fetch(100, false);  // the opening's turn announces nothing
    QCOMPARE(keys.Count(), 100);
    QVERIFY(keys.Pending());
    QCOMPARE(appended.count(), 0);
    keys.Fetch(150, true);
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.last(), (QList<QVariant>{100, 249}));
    QCOMPARE(completed.count(), 0);
    keys.Fetch(-1, true);
    QVERIFY(!keys.Pending());
    QCOMPARE(appended.last(), (QList<QVariant>{250, 299}));
    QCOMPARE(completed.count(), 1);
    for (int row = 0; row < keys.Count(); ++row) QCOMPARE(keys.RegNumAt(row), row + 1);

    keys.Remove(0);
    keys.Insert(5, 777, 6);
    QCOMPARE(keys.RegNumAt(0), 2);
    QCOMPARE(keys.KeyAt(5), 777);
    QCOMPARE(keys.RegNumAt(6), 7);

    // Filtered and ordered downwards: only the cards in state 1, highest number first.
    keys.Start({HoldersWhere(CardIs(card_table::kStatus, Test::Equal, 1)), ByRegNumDown()});
    QVERIFY(!keys.WalksNumberIndex());
    keys.Fetch(-1, false);
    QCOMPARE(keys.Count(), 200);
    QCOMPARE(keys.RegNumAt(0), 299);
    QCOMPARE(keys.RegNumAt(199), 1);
  }

  // A register whose number index is named otherwise runs the keys with the engine's own plan:
  // the same keys in the same order, and no walk along an index it does not have.
  void keysWithoutTheNumberIndex() {
    TempRegister reg;
    AddCards(reg.Data(), 40);
    Statement drop(reg.Data().Db(), QStringLiteral("drop index RGS_CARD_IDX1"));
    drop.Execute();
    reg.Data().Tr().Commit();
    ListKeyIndex keys(reg.Data().Db());
    for (int opening = 0; opening < 2; ++opening) {  // the second opening remembers the refusal
      keys.Start(kWholeRegister);
      QVERIFY(!keys.WalksNumberIndex());
      keys.Fetch(-1, false);
      QCOMPARE(keys.Count(), 40);
      for (int row = 0; row < keys.Count(); ++row) QCOMPARE(keys.RegNumAt(row), row + 1);
    }
  }

  // A block holds the rows of its keys, whichever block they are in; a card that is gone is
  // missing, never another card's row.
  void blocksReadTheirKeys() {
    TempRegister reg;
    AddCards(reg.Data(), 300);
    ListKeyIndex keys(reg.Data().Db());
    keys.Start(kWholeRegister);
    keys.Fetch(-1, false);
    ListBlockReader blocks(reg.Data().Db());
    blocks.Reset(kWholeRegister);
    const int regNum = ColumnNamed(blocks.RowColumns(), card_table::kRegNum);
    for (int row : {200, 0, 299, 130}) {
      const ListRowCache::Place place = blocks.Find(row, keys.Keys());
      QCOMPARE(place.state, ListRowCache::State::Cached);
      QCOMPARE(place.rows->Value(place.row, regNum).toInt(), row + 1);
    }
    QCOMPARE(blocks.BlockCount(), 3);  // rows 0-127, 128-255, 256-299

    // Keys of the list, one of them a card that is not there.
    std::vector<int> withGone = keys.Keys();
    withGone[1] = -42;
    blocks.DropBlocks();
    QCOMPARE(blocks.Find(1, withGone).state, ListRowCache::State::Missing);
    const ListRowCache::Place next = blocks.Find(2, withGone);
    QCOMPARE(next.rows->Value(next.row, regNum).toInt(), 3);
  }

  // A walk along the number index gives the same rows; where the keys part from it (another
  // order than the walk's), the block is read by its keys instead.
  void walkFallsBackToTheKeys() {
    TempRegister reg;
    AddCards(reg.Data(), 200);
    ListKeyIndex keys(reg.Data().Db());
    keys.Start(kWholeRegister);
    keys.Fetch(-1, false);
    ListBlockReader blocks(reg.Data().Db());
    blocks.Reset(kWholeRegister);
    blocks.SetWalkable(true);
    const int regNum = ColumnNamed(blocks.RowColumns(), card_table::kRegNum);
    for (int row = 0; row < keys.Count(); ++row) {
      const ListRowCache::Place place = blocks.Find(row, keys.Keys());
      QCOMPARE(place.rows->Value(place.row, regNum).toInt(), row + 1);
    }
    std::vector<int> reversed(keys.Keys().rbegin(), keys.Keys().rend());
    blocks.Reset(kWholeRegister);
    blocks.SetWalkable(true);
    for (int row : {0, 1, 150}) {
      const ListRowCache::Place place = blocks.Find(row, reversed);
      QCOMPARE(place.rows->Value(place.row, regNum).toInt(), 200 - row);
    }
  }

  // The whole fetch keeps what the record filter lets through, in the list's order; after the
  // transaction the rows came in has ended, a note is read again by the card's key.
  void wholeFetchFiltersAndReadsBlobsAgain() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    AddCards(data, 12);
    Statement note(data.Db(), QStringLiteral("update RGS_CARD set SYS_NOTES = ? where REG_NUM = 4"));
    note.Bind(0, QStringLiteral("бележка на картон 4"));
    note.Execute();
    ListWholeFetch whole(data.Db());
    constexpr int kRegNumField = 2;  // the fixed select's third field
    whole.Fetch({HoldersWhere(CardIs(card_table::kStatus, Test::Equal, 1)), ByRegNumDown()},
                [](const Statement& row) { return row.Value(kRegNumField).toInt() % 2 == 0; });
    const int regNum = ColumnNamed(whole.Rows().ColumnList(), card_table::kRegNum);
    QCOMPARE(regNum, kRegNumField);
    QCOMPARE(RegNumsOf(whole.Rows(), regNum), QList<int>({10, 8, 4, 2}));

    const int notes = ColumnNamed(whole.Rows().ColumnList(), card_table::kSysNotes);
    const int cardId = whole.Rows().Value(2, ColumnNamed(whole.Rows().ColumnList(), card_table::kCardId)).toInt();
    QCOMPARE(whole.ReadBlob(whole.Rows().Value(2, notes).value<BlobId>()), QStringLiteral("бележка на картон 4"));
    data.Tr().Commit();
    QCOMPARE(whole.BlobReadAgain(cardId, notes, 1).toString(), QStringLiteral("бележка на картон 4"));
    QVERIFY(whole.BlobReadAgain(-1, notes, 1).isNull());  // a card gone since
  }

  void cardRowLookup() {
    CardRowLookup lookup;
    QVERIFY(lookup.Build({30, 10, 20}));
    QCOMPARE(lookup.RowOf(10), 1);
    QCOMPARE(lookup.RowOf(99), -1);
    lookup.Inserted(1, 15);  // 30, 15, 10, 20
    QCOMPARE(lookup.RowOf(15), 1);
    QCOMPARE(lookup.RowOf(10), 2);
    QCOMPARE(lookup.RowOf(20), 3);
    lookup.Removed(0, 30);  // 15, 10, 20
    QCOMPARE(lookup.RowOf(30), -1);
    QCOMPARE(lookup.RowOf(20), 2);
    QVERIFY(!lookup.Build({5, 6, 5}));  // a card on two rows: no look-up
    QVERIFY(!lookup.Unique());
    QCOMPARE(lookup.RowOf(6), -1);
  }
};

QTEST_GUILESS_MAIN(TestListParts)
#include "test_list_parts.moc"
