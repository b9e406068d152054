// The population-database link through the reference library: finding a person and reading
// the 29 properties, texts that must not harm the library, a missing library or store, and
// the reading of the library's dates.
#include <QtTest>

#include "lbd/person_info.h"
#include "population_fixture.h"

class TestPersonInfo : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a text with the date it must give, and an invalid QDate means the text must
  // give 0.0. For example, 2000 is divisible by 400, so 20000229 is a real leap day. 1900 is
  // divisible by 100 but not by 400, so 19000229 is no date. Digits other than ASCII 0–9 also give
  // no date, even when they spell a valid eight-digit date.
  void lbdTextToDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");  // invalid: no date
    QTest::newRow("ordinary") << "20210315" << QDate(2021, 3, 15);
    QTest::newRow("leap day") << "20000229" << QDate(2000, 2, 29);
    QTest::newRow("not a leap day") << "19000229" << QDate();
    QTest::newRow("month 13") << "20211301" << QDate();
    QTest::newRow("day 0") << "20210300" << QDate();
    QTest::newRow("seven digits") << "2021031" << QDate();
    QTest::newRow("nine digits") << "202103150" << QDate();
    QTest::newRow("dotted") << "15.03.21" << QDate();
    QTest::newRow("blank inside") << "2021 315" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٢٠٢١٠٣١٥") << QDate();
  }
  void lbdTextToDate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // 0.0 is the "no date" value, the same one the loaded date fields hold when a property is
    // missing or malformed.
    QCOMPARE(LbdTextToDate(text), date.isValid() ? DateValue(date) : 0.0);
  }

  void findsAPersonWithEveryProperty() {
    PopulationFixture store;
    // Only ten of the properties are stored; every other one must read back empty. CAddrDate is
    // deliberately one digit short, so it must load as 0.0 instead of failing the whole lookup.
    store.Add(QStringLiteral("7501010010"),
              {{u"FirstName", QStringLiteral("Иван")}, {u"MiddleName", QStringLiteral("Петров")},
               {u"LastName", QStringLiteral("Иванов")}, {u"PAddrPopulatedPlace", QStringLiteral("гр. Тестово")},
               {u"PAddrAppartment", QStringLiteral("12")}, {u"PAddrDate", QStringLiteral("20100405")},
               {u"CAddrDate", QStringLiteral("2010045")}, {u"IdDocDate", QStringLiteral("20200101")},
               {u"IdDocRDVR", QStringLiteral("3")}, {u"BAddrPopulatedPlace", QStringLiteral("гр. Родно")}});
    TPersonInfo person;
    QVERIFY(person.IsConnected());
    QVERIFY(person.LoadByEGN(QStringLiteral("7501010010")));
    // The expected text shows the three names joined by single spaces in first, middle, last
    // order.
    QCOMPARE(person.FullName(), QStringLiteral("Иван Петров Иванов"));
    QCOMPARE(person.PAddrPopulatedPlace, QStringLiteral("гр. Тестово"));
    QCOMPARE(person.PAddrAppartment, QStringLiteral("12"));
    QCOMPARE(person.IdDocRDVR, QStringLiteral("3"));
    QCOMPARE(person.BAddrPopulatedPlace, QStringLiteral("гр. Родно"));
    QVERIFY(person.PAddrStreet.isEmpty() && person.Sitizenship2.isEmpty());
    QCOMPARE(person.PAddrDate, DateValue(QDate(2010, 4, 5)));
    QCOMPARE(person.CAddrDate, 0.0);  // seven digits
    QCOMPARE(person.IdDocDate, DateValue(QDate(2020, 1, 1)));

    // Not found: false, and the fields keep the last person.
    QVERIFY(!person.LoadByEGN(QStringLiteral("7501010011")));
    // Because a failed lookup leaves the old values in place, a caller has to check the result of
    // LoadByEGN before trusting any field.
    QCOMPARE(person.FirstName, QStringLiteral("Иван"));
  }

  // A second person leaves nothing of the first in the properties he lacks, also when only
  // the names are loaded.
  void aSecondPersonReplacesEveryField() {
    PopulationFixture store;
    // The first person has a floor and a document date; the second has only a first name. Any
    // leftover from the first would show up in those two fields.
    store.Add(QStringLiteral("1111111111"), {{u"FirstName", QStringLiteral("А")}, {u"PAddrFloor", QStringLiteral("3")},
                                             {u"IdDocDate", QStringLiteral("20200101")}});
    store.AddName(QStringLiteral("2222222222"), QStringLiteral("Б"), QString(), QString());
    TPersonInfo person;
    QVERIFY(person.LoadByEGN(QStringLiteral("1111111111")));
    QVERIFY(person.LoadByEGN(QStringLiteral("2222222222")));
    QCOMPARE(person.FirstName, QStringLiteral("Б"));
    QVERIFY(person.PAddrFloor.isEmpty());
    QCOMPARE(person.IdDocDate, 0.0);

    // Loading the names only empties every other field too.
    QVERIFY(person.LoadByEGN(QStringLiteral("1111111111")));
    QVERIFY(person.LoadNamesByEGN(QStringLiteral("2222222222")));
    QCOMPARE(person.FirstName, QStringLiteral("Б"));
    QVERIFY(person.PAddrFloor.isEmpty());
    QCOMPARE(person.IdDocDate, 0.0);
    // Person 1 does have a floor stored, yet a names-only load leaves PAddrFloor empty: it fills
    // the names and clears the rest.
    QVERIFY(person.LoadNamesByEGN(QStringLiteral("1111111111")));
    QCOMPARE(person.FirstName, QStringLiteral("А"));
    QVERIFY(person.PAddrFloor.isEmpty());
    QVERIFY(!person.LoadNamesByEGN(QStringLiteral("3333333333")));
  }

  // The number goes to the library as typed; no text harms it.
  void anyTextIsLookedUpSafely() {
    PopulationFixture store;
    store.AddName(QStringLiteral("7501010010"), QStringLiteral("Иван"), QString(), QString());
    // The stored number is itself quote-laden text, so a match can only come from comparing it as
    // a plain value.
    store.AddName(QStringLiteral("x' or '1'='1"), QStringLiteral("Пробив"), QString(), QString());
    TPersonInfo person;
    const QString texts[] = {QStringLiteral(" 7501010010"), QStringLiteral("7501010010 "), QString(),
                             QStringLiteral("' or 1=1 --"), QString(QChar(0)) + QStringLiteral("7501010010"),
                             QString(QChar(0xD800)), QString(100000, u'9')};
    // Leading or trailing blanks, a null string, quote tricks, a NUL prefix, a lone surrogate and
    // 100000 digits must all come back false without throwing; a throw would fail the test too.
    for (const QString& text : texts) QVERIFY(!person.LoadByEGN(text));
    QVERIFY(person.LoadByEGN(QStringLiteral("x' or '1'='1")));  // found only as its own exact text
    QCOMPARE(person.FirstName, QStringLiteral("Пробив"));
  }

  void noLibraryOrNoStoreIsTheConnectionError() {
    PopulationFixture store;
    {
      // The inner block is scoped so that this person object, built while the library path is
      // missing, is gone before the variable is restored.
      qputenv("TESARO_POPULATION_LIBRARY", QFile::encodeName(store.Folder() + QStringLiteral("/libMissing.so")));
      TPersonInfo person;
      QVERIFY(!person.IsConnected());
      try {
        person.LoadByEGN(QStringLiteral("7501010010"));
        // Reached only if LoadByEGN returned normally instead of throwing LbdError.
        QFAIL("no error");
      } catch (const LbdError& error) {
        QCOMPARE(error.Message(), QStringLiteral("НЯМА ВРЪЗКА С ЛБД!"));
      }
    }
    // The library has to be restored first; otherwise the next case would fail for the missing
    // library rather than for the missing store.
    qputenv("TESARO_POPULATION_LIBRARY", TESARO_TEST_POPULATION_LIBRARY);
    qputenv(kPopulationDbVariable, QFile::encodeName(store.Folder() + QStringLiteral("/none.sqlite")));
    TPersonInfo person;
    QVERIFY_THROWS_EXCEPTION(LbdError, person.LoadByEGN(QStringLiteral("7501010010")));
    // Opening a store that does not exist must not create an empty file in its place.
    QVERIFY(!QFile::exists(store.Folder() + QStringLiteral("/none.sqlite")));  // read-only: never created
  }

  void storeBesideALocalRegister() {
    // The variable is cleared first so that a value left from elsewhere cannot make the "a set
    // variable stays" check pass by accident.
    qunsetenv(kPopulationDbVariable);
    // A register path with the srv: prefix is not local, so no store path is derived and the
    // variable stays unset.
    UsePopulationStoreBesideRegister(QStringLiteral("srv:/data/register.fdb"));
    QVERIFY(!qEnvironmentVariableIsSet(kPopulationDbVariable));
    // Absolute as the system makes it: under Windows the path gains the current drive.
    const QString beside = QFileInfo(QStringLiteral("/data/reg/population.sqlite")).absoluteFilePath();
    UsePopulationStoreBesideRegister(QStringLiteral("/data/reg/register.fdb"));
    QCOMPARE(qEnvironmentVariable(kPopulationDbVariable), beside);
    UsePopulationStoreBesideRegister(QStringLiteral("/other/register.fdb"));  // a set variable stays
    QCOMPARE(qEnvironmentVariable(kPopulationDbVariable), beside);
    qunsetenv(kPopulationDbVariable);
  }
};

QTEST_GUILESS_MAIN(TestPersonInfo)
#include "test_person_info.moc"
