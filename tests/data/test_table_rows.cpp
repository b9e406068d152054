// The card and person table homes against a real register: their full select lists are the
// tables' columns in the tables' order, and the one reader of each table keeps NULL cells
// apart, Cyrillic texts as stored and the time a date cell holds.
#include <QtTest>

#include "data/card_table.h"
#include "data/firebird/database.h"
#include "data/firebird/statement.h"
#include "data/list_query.h"
#include "data/person_table.h"
#include "temp_register.h"

namespace {
QStringList ColumnNames(Database& db, const QString& sql) {
  Statement query(db, sql);
  QStringList names;
  for (const Column& column : query.ResultColumns()) names << column.name;
  return names;
}
}  // namespace

class TestTableRows : public QObject {
  Q_OBJECT
 private slots:
  // A column renamed in the schema, or one left out of a table home, fails here.
  void fullSelectListsAreTheTablesColumns() {
    TempRegister reg;
    Database& db = reg.Data().Db();
    const QString cards = CardSelect().List();
    QCOMPARE(ColumnNames(db, QStringLiteral("select ") + cards + QStringLiteral(" from ") + card_table::kTable),
             ColumnNames(db, QStringLiteral("select * from RGS_CARD")));
    const QString persons = PersonSelect().List();
    QCOMPARE(ColumnNames(db, QStringLiteral("select ") + persons + QStringLiteral(" from ") + person_table::kTable),
             ColumnNames(db, QStringLiteral("select * from RGS_PERSON")));
  }

  void readersKeepNullsTextsAndTimes() {
    TempRegister reg;
    Database& db = reg.Data().Db();
    const QDateTime regDate(QDate(2019, 4, 2), QTime(9, 15, 0));
    Statement insertCard(db, QStringLiteral("insert into RGS_CARD (REG_NUM, REGDATE, ADRESS, GROUP1, GRUPA, GROUP2, "
                                            "STATUS, ADD_USER, INCOME, NOTES) values (?,?,?,?,?,?,?,?,?,?) "
                                            "returning CARD_ID"));
    insertCard.BindAll({77, regDate, QStringLiteral("гр. Тестово, ул. Шипка 3"), 2, 1, 0, 1, QStringLiteral("Default"),
                        1250.75, QStringLiteral("ред 1\r\nред 2")});
    insertCard.Execute();
    const int cardId = insertCard.Value(0).toInt();
    Statement insertPerson(db, QStringLiteral("insert into RGS_PERSON (CARD_ID, NAME, EGN, PERSON_TYPE, INV_PROC) "
                                              "values (?,?,?,?,?)"));
    insertPerson.BindAll({cardId, QStringLiteral("Йордан Щерев"), QStringLiteral("7501010010"), 0, 0});
    insertPerson.Execute();

    const CardSelect cardSelect;
    Statement cardQuery(db, QStringLiteral("select ") + cardSelect.List() + QStringLiteral(" from RGS_CARD"));
    cardQuery.Open();
    QVERIFY(cardQuery.Next());
    const StoredCardRow card = cardSelect.Read(cardQuery);
    cardQuery.Close();
    QCOMPARE(card.cardId, std::optional<int>(cardId));
    QCOMPARE(card.regNum, std::optional<int>(77));
    QCOMPARE(card.regDate, std::optional<QDateTime>(regDate));
    QCOMPARE(card.adress->size(), 100);  // CHAR as stored, padded
    QCOMPARE(card.adress->trimmed(), QStringLiteral("гр. Тестово, ул. Шипка 3"));
    QCOMPARE(card.group1, std::optional<int>(2));
    QCOMPARE(card.grupa, std::optional<int>(1));
    QCOMPARE(card.group2, std::optional<int>(0));  // zero is a value, not NULL
    QCOMPARE(card.income, std::optional<double>(1250.75));
    QCOMPARE(card.notes, std::optional<QString>(QStringLiteral("ред 1\r\nред 2")));
    QVERIFY(!card.adressDate && !card.hardLife && !card.docIdTxt && !card.kidsAge && !card.sysNotes);

    // A partial list read at an offset, as a join reads it after other cells.
    const PersonSelect personSelect{person_table::kInvProc, person_table::kName, person_table::kSocGroup,
                                    person_table::kTelkNum};
    Statement personQuery(db, QStringLiteral("select 1, ") + personSelect.List() + QStringLiteral(" from RGS_PERSON"));
    personQuery.Open();
    QVERIFY(personQuery.Next());
    const StoredPersonRow person = personSelect.Read(personQuery, 1);
    personQuery.Close();
    QCOMPARE(person.invProc, std::optional<int>(0));
    QCOMPARE(person.name->trimmed(), QStringLiteral("Йордан Щерев"));
    QVERIFY(!person.socGroup && !person.telkNum);
    QVERIFY(!person.personId && !person.egn);  // not listed
  }

  // The register list's statement is shown and copied as it stands.
  void registerListStatementIsUnchanged() {
    QCOMPARE(ListQuery::BaseStatement(),
             QStringLiteral(
                 "select CARD_ID,KIDS,REG_NUM, REGDATE, GROUP1, GROUP2, GRUPA,GRUPA_DATE,STATUS,ADRESS,ADRESS_DATE,"
                 "HARD_LIFE, C.NOTES, N_INVALIDS, DOC_IDTXT,LASTDEK_ID,LASTDEK_DATE,PROT_ID,PROT_DATE, POINTS_YEAR,"
                 "POINTS,POINTS_DESCR,CLASSINFO,ONLY_PARENT, YOUNG_FAMILY, KIDS_AGE, PERSON_ID,NAME,EGN,INV_PROC,"
                 "INV_DATE,TELK_NUM,SYS_NOTES from RGS_CARD C,RGS_PERSON  P where C.CARD_ID=P.CARD_ID and "
                 "P.PERSON_TYPE = 0"));
  }
};

QTEST_GUILESS_MAIN(TestTableRows)
#include "test_table_rows.moc"
