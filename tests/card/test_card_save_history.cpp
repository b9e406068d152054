// The change-history texts of saving a card, without a database: card changes, member
// changes, additions and deletions, and the placement order's history line.
#include <QtTest>

#include "card/card_history.h"
#include "card/card_load.h"

// Registering these types lets QTest::addColumn and QFETCH carry them as columns of the
// data-driven tests below.
Q_DECLARE_METATYPE(StoredMember)
Q_DECLARE_METATYPE(MemberRow)
Q_DECLARE_METATYPE(CardForm)
Q_DECLARE_METATYPE(CardMode)

namespace {
// Group names are looked up by group.position. The second name holds two spaces, and the expected
// texts show it with one.
const QStringList kGroups = {QStringLiteral("1.възстановяване"), QStringLiteral("2.засегнати  от строителство"),
                             QStringLiteral("3.не заемащи")};
// State names are looked up by state.position. Form() stores position 0, so the texts begin "от
// Картотекиран".
const QStringList kStates = {QStringLiteral("Картотекиран"), QStringLiteral("Включен в списъка")};
// Social group names are indexed by the stored socGroup code. Code 0 reads "Работещ" and index 3
// is the value the "all" row switches to.
const QStringList kSocGroups = {QStringLiteral("Работещ"), QStringLiteral("Безработен"), QStringLiteral("Пенсионер"),
                                QStringLiteral("С увреждане (ТЕЛК/НЕЛК)")};

// Wraps a calendar date for the form's date fields. The texts show such a date as dd.MM.yyyy, so
// Day(2023, 3, 4) appears as 04.03.2023.
DateTimeValue Day(int y, int m, int d) { return DateValue(QDate(y, m, d)); }

// The baseline card that every cardChanges row starts from. Each row alters only some fields, so
// the expected texts name only those.
CardForm Form() {
  CardForm form;
  form.regNum = QStringLiteral("17");
  form.declarationNumber = QStringLiteral("Д-5");
  form.declarationDate = Day(2023, 3, 4);
  form.group = {1, kGroups[1]};
  form.groupDate = Day(2022, 1, 2);
  form.state = {0, kStates[0]};
  return form;
}

// Snapshots the same form it is given, so comparing it with an unchanged Form() yields no texts.
// The empty braces leave the sixth member at its default.
RememberedCardState Remembered(const CardForm& form) {
  return {form.declarationNumber, form.declarationDate, form.group.position, form.groupDate, form.state.position, {}, form};
}

// The stored "before" side of a member. Code 2 for personType is written out as "Съпруга", as the
// deletion text shows. Notes are left empty, and the disability fields hold 80, a date and a
// decision.
StoredMember Stored() {
  StoredMember m;
  m.personId = 40;
  m.name = QStringLiteral("Мария Иванова");
  m.egn = QStringLiteral("7602020021");
  m.personType = 2;
  m.socGroup = 0;
  m.notes = QString();
  m.invProc = 80;
  m.invDate = QStringLiteral("01.02.2030");
  m.telk = QStringLiteral("ТЕЛК 12");
  return m;
}

// Writes the stored member back as the grid row a user would see, cell for cell. Percent 80
// becomes the text "80", and the notes cell is empty, as stored.
MemberRow RowOf(const StoredMember& m) {
  return {QStringLiteral("Съпруга"), *m.name, *m.egn, kSocGroups[0], {}, QStringLiteral("80"),
          QStringLiteral("01.02.2030"), *m.telk};
}
}  // namespace

class TestCardSaveHistory : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a changed form with the texts expected for it. Every text ends with `end`,
  // which carries the card's regNum 17.
  void cardChanges_data() {
    QTest::addColumn<CardForm>("changed");
    QTest::addColumn<QStringList>("texts");
    const QString end = QStringLiteral(" на картон с номер : 17");
    CardForm form = Form();
    // An unchanged form yields an empty list.
    QTest::newRow("nothing") << form << QStringList();

    // Names are collapsed; a position outside the list has the empty name.
    form.group = {2, kGroups[2]};
    QTest::newRow("group") << form
                           << QStringList{QStringLiteral("Промяна на група от 2.засегнати от строителство на 3.не заемащи") +
                                          end};
    form = Form();
    // The expected text stops right after "на ", because the new state has no name.
    form.state = {-1, QString()};
    QTest::newRow("state cleared") << form << QStringList{QStringLiteral("Промяна на състояние от Картотекиран на ") + end};

    // Every kind of change, written in the fixed order; a missing date shows empty.
    form = Form();
    // The fields are set in the reverse of the expected order, so the output order cannot come
    // from the order of assignment.
    form.state = {1, kStates[1]};
    form.groupDate = Day(2024, 5, 6);
    form.group = {0, kGroups[0]};
    // Zero here is the missing date, so the expected text ends right after "на ".
    form.declarationDate = 0;
    form.declarationNumber = QStringLiteral("Д-6");
    QTest::newRow("all five") << form
                              << QStringList{
                                     QStringLiteral("Промяна на последно подадена декларация от Д-5 на Д-6") + end,
                                     QStringLiteral("Промяна дата на последно подадена декларация от 04.03.2023 на ") + end,
                                     QStringLiteral("Промяна на група от 2.засегнати от строителство на 1.възстановяване") + end,
                                     QStringLiteral("Промяна дата на група от 02.01.2022 на 06.05.2024") + end,
                                     QStringLiteral("Промяна на състояние от Картотекиран на Включен в списъка") + end};
  }
  // Every row is measured against the snapshot of a fresh Form(), never against the changed form
  // itself.
  void cardChanges() {
    QFETCH(CardForm, changed);
    QFETCH(QStringList, texts);
    QCOMPARE(CardChangeTexts(Remembered(Form()), changed, kGroups, kStates), texts);
  }

  // Each row pairs a stored member with the grid row as edited, plus the change lines expected,
  // one per differing column.
  void memberChanges_data() {
    QTest::addColumn<StoredMember>("stored");
    QTest::addColumn<MemberRow>("row");
    QTest::addColumn<QStringList>("lines");
    const StoredMember stored = Stored();
    // RowOf mirrors every stored value, so no lines are expected.
    QTest::newRow("unchanged") << stored << RowOf(stored) << QStringList();

    MemberRow row = RowOf(stored);
    row.name = QStringLiteral("Мария Петрова");
    QTest::newRow("name") << stored << row
                          << QStringList{QStringLiteral("Променено име от Мария Иванова на Мария Петрова")};

    // Every column, in the fixed order.
    row = {QStringLiteral("Дете"), QStringLiteral("Ина"), QStringLiteral("1041010013"), kSocGroups[3],
           QStringLiteral("бел."), QStringLiteral("90"), QStringLiteral("3.4.2031"), QStringLiteral("ТЕЛК 13")};
    // The stored notes are empty, so the notes line has nothing between "от" and "на", hence its
    // two spaces.
    QTest::newRow("all") << stored << row
                         << QStringList{QStringLiteral("Променено име от Мария Иванова на Ина"),
                                        QStringLiteral("Променено ЕГН от 7602020021 на 1041010013"),
                                        QStringLiteral("Променено тип от Съпруга на Дете"),
                                        QStringLiteral("Променено Соц. група от Работещ на С увреждане (ТЕЛК/НЕЛК)"),
                                        QStringLiteral("Променено бележки от  на бел."),
                                        QStringLiteral("Променено процент на инвалидност от 80 на 90"),
                                        QStringLiteral("Променено дата на ТЕЛК от 01.02.2030 на 3.4.2031"),
                                        QStringLiteral("Променено решение на ТЕЛК от ТЕЛК 12 на ТЕЛК 13")};

    // The same day written differently is no change.
    row = RowOf(stored);
    // "1.2.2030" and the stored "01.02.2030" name the same day, so dates are compared as days
    // rather than as text.
    row.validUntil = QStringLiteral("1.2.2030");
    QTest::newRow("same day") << stored << row << QStringList();

    // Disability data removed: the emptied date is a change, not a failure of the save.
    row = RowOf(stored);
    // Clearing all three disability cells gives three lines, each ending right after "на ".
    row.percent.clear();
    row.validUntil.clear();
    row.telk.clear();
    QTest::newRow("disability removed")
        << stored << row
        << QStringList{QStringLiteral("Променено процент на инвалидност от 80 на "),
                       QStringLiteral("Променено дата на ТЕЛК от 01.02.2030 на "),
                       QStringLiteral("Променено решение на ТЕЛК от ТЕЛК 12 на ")};

    // NULL cells are never compared; a role outside the selector has the empty name.
    StoredMember sparse;
    // The sparse member sets only id, name and role. The row's name matches and its other cells
    // have nothing stored to compare with, so only the role line remains.
    sparse.personId = 41;
    sparse.name = QStringLiteral("Ива");
    sparse.personType = 5;
    row = {QStringLiteral("Дете"), QStringLiteral("Ива"), QStringLiteral("1041010013"), QString(),
           QStringLiteral("x"), QStringLiteral("71"), QStringLiteral("01.01.2030"), QStringLiteral("Т")};
    QTest::newRow("nulls") << sparse << row << QStringList{QStringLiteral("Променено тип от  на Дете")};
  }
  void memberChanges() {
    QFETCH(StoredMember, stored);
    QFETCH(MemberRow, row);
    QFETCH(QStringList, lines);
    // kSocGroups supplies the names for the social group line, e.g. code 0 becomes "Работещ".
    QCOMPARE(MemberChangeLines(stored, row, kSocGroups), lines);
  }

  // Each entry text checked on its own. A change text appends the card number after its lines with
  // CRLF endings, an addition names the member only, and a deletion adds the role named from
  // personType 2.
  void memberEntryTexts() {
    QCOMPARE(MemberChangeText({QStringLiteral("Променено име от А на Б")}, QStringLiteral("17")),
             QStringLiteral("Променено име от А на Б\r\nКартон номер :17\r\n"));
    QCOMPARE(MemberAdditionText(RowOf(Stored())), QStringLiteral("Добавяне на член със име Мария Иванова"));
    QCOMPARE(MemberDeletionText(Stored(), QStringLiteral("17")),
             QStringLiteral("Изтриване на Съпруга с име Мария Иванова с картон номер :17"));
    QCOMPARE(CardCreationText(QStringLiteral("8")), QStringLiteral("Създаване на картон с регистрационен номер 8"));
  }

  // Each row gives the card mode, the stored order number and date, the form's new number and
  // date, and the whole history text expected back.
  void placementHistory_data() {
    QTest::addColumn<CardMode>("mode");
    QTest::addColumn<QString>("storedNumber");
    QTest::addColumn<QDate>("storedDate");  // invalid for NULL
    QTest::addColumn<QString>("newNumber");
    QTest::addColumn<QDate>("newDate");
    QTest::addColumn<QString>("text");
    // For an existing card the earlier history comes back with a CRLF after it, whether or not a
    // line is added.
    const QString before = QStringLiteral("стар ред\r\n");
    // The save time is written as 10.06.2024 09:30:00 from the fixed time passed in, followed by
    // the user name.
    const QString tail = QStringLiteral(" е сменена на дата 10.06.2024 09:30:00 от потребител clerk\r\n");
    const QDate feb(2020, 2, 1);
    // For a new card nothing is appended even with a number given, and the history comes back
    // without a trailing CRLF.
    QTest::newRow("new card") << CardMode::NewCard << QString() << QDate() << QStringLiteral("15") << feb
                              << QStringLiteral("стар ред");
    // " 12 " against the stored "12" counts as unchanged, so the surrounding spaces are ignored.
    QTest::newRow("unchanged") << CardMode::ExistingCard << QStringLiteral("12") << feb << QStringLiteral(" 12 ") << feb << before;
    // The appended line records the stored number and date (12 of 01.02.2020), not the new ones.
    QTest::newRow("number changed") << CardMode::ExistingCard << QStringLiteral("12") << feb << QStringLiteral("15") << feb
                                    << before + QStringLiteral("Заповед № 12 от 01.02.2020г.") + tail;
    // A change of the date alone also appends a line.
    QTest::newRow("date changed") << CardMode::ExistingCard << QStringLiteral("12") << feb << QStringLiteral("12") << QDate(2020, 2, 2)
                                  << before + QStringLiteral("Заповед № 12 от 01.02.2020г.") + tail;
    // Without a stored number there is nothing to record, so no line is added even though the
    // number changes.
    QTest::newRow("no stored number") << CardMode::ExistingCard << QString() << QDate() << QStringLiteral("15") << feb << before;
    // With the stored date missing, the line still appears but has an empty date part and no "г."
    // after it.
    QTest::newRow("stored date missing") << CardMode::ExistingCard << QStringLiteral("12") << QDate() << QStringLiteral("12") << feb
                                         << before + QStringLiteral("Заповед № 12 от ") + tail;
  }
  void placementHistory() {
    QFETCH(CardMode, mode);
    QFETCH(QString, storedNumber);
    QFETCH(QDate, storedDate);
    QFETCH(QString, newNumber);
    QFETCH(QDate, newDate);
    QFETCH(QString, text);
    CardForm form;
    form.placementHistory = {QStringLiteral("стар ред")};
    form.placementOrder = newNumber;
    form.placementOrderDate = DateValue(newDate);
    // An invalid date in the data column becomes nullopt, which stands for a NULL stored date.
    StoredPlacement stored{storedNumber, storedDate.isValid() ? std::optional<QDate>(storedDate) : std::nullopt};
    const PlacementHistory history = PlacementHistoryText(mode, stored, form, QDateTime(QDate(2024, 6, 10), QTime(9, 30)),
                                                          QStringLiteral("clerk"));
    QCOMPARE(history.text, text);
    // The appended flag must be set exactly when a "Заповед" line was added, so it is checked
    // against the expected text.
    QCOMPARE(history.appended, text.contains(QStringLiteral("Заповед")));
  }

  // MemoLines undoes MemoText, keeping empty lines and trailing spaces. Plain "\n" text splits as
  // well, and an empty string gives no lines, not one empty line.
  void memoLines() {
    QCOMPARE(MemoLines(MemoText({QStringLiteral("а"), QString(), QStringLiteral("б ")})),
             (QStringList{QStringLiteral("а"), QString(), QStringLiteral("б ")}));
    QCOMPARE(MemoLines(QStringLiteral("а\nб")), (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
    QVERIFY(MemoLines(QString()).isEmpty());
  }
};

// No application object is created, since the functions under test need none.
QTEST_APPLESS_MAIN(TestCardSaveHistory)
#include "test_card_save_history.moc"
