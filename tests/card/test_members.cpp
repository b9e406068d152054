// The household-member rules without a window: roles, counts, the add / modify / remove /
// make-holder commands, duplicate personal numbers against the grid and the register, and
// reading a card's stored members.
#include <QtTest>

#include "card/members.h"
#include "core/clock.h"
#include "core/egn_rules.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "temp_register.h"
#include "test_card.h"
#include "test_egn.h"

// Lets a whole grid of rows be a data column in roleRules_data and makeHolder_data.
Q_DECLARE_METATYPE(std::vector<MemberRow>)

namespace {

// Valid personal numbers built from a birth date and a distinct serial. initTestCase checks each
// one before any refusal test relies on it passing validity.
const QString kHolderEgn = EgnBornOn(QDate(1975, 1, 1), 1);
const QString kWifeEgn = EgnBornOn(QDate(1976, 2, 2), 2);
const QString kChildEgn = EgnBornOn(QDate(2010, 3, 3), 3);
const QString kOtherEgn = EgnBornOn(QDate(1950, 4, 4), 4);

// Fills only role, name and number, and leaves the other five cells empty.
MemberRow Row(const QString& type, const QString& name, const QString& egn) { return {type, name, egn, {}, {}, {}, {}, {}}; }

// Row positions used by the commands count from 1: 1 is the holder, 2 the spouse and 3 the child.
// makeHolder shows this through rows[selected - 1].
std::vector<MemberRow> Household() {
  return {Row("Титуляр", "Иван Иванов", kHolderEgn), Row("Съпруга", "Мария Иванова", kWifeEgn),
          Row("Дете", "Петър Иванов", kChildEgn)};
}

// Starts from the cleared panel, so any field not set here has its cleared value. The tests show
// position 0 giving "Титуляр" and 4 giving "Друг".
MemberPanelValues Panel(const QString& name, int type, const QString& egn) {
  MemberPanelValues panel = ClearedMemberPanel();
  panel.name = name;
  panel.typePosition = type;
  panel.egn = egn;
  return panel;
}

// Inserts a card with the given status and members, each a number with a role code, and returns
// its id. Members are named "Лице " plus the number, which the NameByEGN check relies on.
int AddCard(TDataModule1& data, int regNum, int status, const QList<std::pair<QString, int>>& members) {
  TestCard card(regNum);
  card.Set(card_table::kRegDate, QDate(2021, 2, 3))
      .Set(card_table::kAdress, QStringLiteral("ул. Шипка 1"))
      .Set(card_table::kGroup1, 1)
      .Set(card_table::kStatus, status)
      .Set(card_table::kAddUser, QStringLiteral("clerk"));
  // Structured bindings unpack each pair into the member's number and role code.
  for (const auto& [egn, role] : members) card.Person(QStringLiteral("Лице %1").arg(egn), egn, role);
  return card.Insert(data);
}
}  // namespace

class TestMembers : public QObject {
  Q_OBJECT

 private slots:
  // Names the failing number, so a broken constant shows here rather than as a puzzling refusal
  // later.
  void initTestCase() {
    for (const QString& egn : {kHolderEgn, kWifeEgn, kChildEgn, kOtherEgn}) QVERIFY2(EGNIsValid(egn), qPrintable(egn));
  }

  // Every role code survives the trip to text and back. A trailing space is ignored when looking
  // up text ("Титуляр " gives 0), and code 6, past the last role, has empty text.
  void roleNames() {
    for (int code = 0; code < kMemberRoleCount; ++code) QCOMPARE(PersonTypeCode(PersonTypeText(code)), code);
    QCOMPARE(PersonTypeText(5), QStringLiteral("Дете на път"));
    QCOMPARE(PersonTypeCode(QStringLiteral("Титуляр ")), 0);
    QCOMPARE(PersonTypeCode(QStringLiteral("Съпруга")), 2);
    QVERIFY(PersonTypeText(6).isEmpty());
  }

  void roleRules_data() {
    QTest::addColumn<std::vector<MemberRow>>("rows");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isModify");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("allowed");
    const auto h = Household();
    const std::vector<MemberRow> noSpouse = {h[0], h[2]};
    QTest::newRow("holder row keeps holder") << h << "Титуляр" << true << 1 << true;
    QTest::newRow("holder row cannot become a child") << h << "Дете" << true << 1 << false;
    // With an empty grid, the first member may not be a child.
    QTest::newRow("first member of a new card must be the holder") << std::vector<MemberRow>{} << "Дете" << true << 1 << false;
    QTest::newRow("spouse keeps her role") << h << "Съпруга" << true << 2 << true;
    // The spouse row may switch between the two spouse roles.
    QTest::newRow("spouse row may switch spouse name") << h << "Съпруг" << true << 2 << true;
    QTest::newRow("child cannot become husband beside a wife") << h << "Съпруг" << true << 3 << false;
    QTest::newRow("child cannot become holder") << h << "Титуляр" << true << 3 << false;
    QTest::newRow("add second holder") << h << "Титуляр" << false << 1 << false;
    QTest::newRow("add second spouse") << h << "Съпруг" << false << 3 << false;
    QTest::newRow("add a child") << h << "Дете" << false << 3 << true;
    // Without row 2's spouse, a spouse may be added; beside the wife, the "add second spouse" row
    // is refused.
    QTest::newRow("add a spouse where there is none") << noSpouse << "Съпруга" << false << 2 << true;
  }

  void roleRules() {
    QFETCH(std::vector<MemberRow>, rows);
    QFETCH(QString, type);
    QFETCH(bool, isModify);
    QFETCH(int, selected);
    QFETCH(bool, allowed);
    QCOMPARE(PersonTypeAllowed(type, isModify, rows, selected), allowed);
  }

  // A new card with no rows refuses a child as its first member. The refusal carries the modify
  // caption, not the add caption seen in addRefusals.
  void firstMemberOfANewCard() {
    const MemberCommandResult child = AddMember({}, true, 1, Panel("Петър", 3, kChildEgn), {});
    QVERIFY(!child.accepted);
    QCOMPARE(child.message, QStringLiteral("Моля въведете валиден тип за член на домакинство"));
    QCOMPARE(child.caption, QStringLiteral("Грешка при промяна данни за лице"));

    const MemberCommandResult holder = AddMember({}, true, 1, Panel("Иван Иванов", 0, kHolderEgn), {});
    QVERIFY(holder.accepted);
    // The accepted holder becomes the only row, with its role written as text.
    QCOMPARE(holder.rows.size(), size_t(1));
    QCOMPARE(holder.rows[0].type, QStringLiteral("Титуляр"));
    QCOMPARE(holder.rows[0].egn, kHolderEgn);
  }

  // Checks of the add command in their order; the first failing one speaks.
  void addRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("egn");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << 0 << "" << "Моля въведете името на човека";
    QTest::newRow("no role") << "Х" << -1 << "" << "Моля въведете типа на човека";
    // The holder role is refused before the empty number is looked at, so the role check runs
    // first.
    QTest::newRow("second holder, before the EGN checks") << "Х" << 0 << "" << "Моля въведете валиден тип";
    // kOtherEgn is valid and absent from the grid, so only the role stops this row.
    QTest::newRow("second spouse") << "Х" << 1 << kOtherEgn << "Моля въведете валиден тип";
    QTest::newRow("no EGN") << "Х" << 3 << "" << "Моля въведете ЕГН-то на човека";
    QTest::newRow("invalid EGN") << "Х" << 3 << "7501010005" << "Моля въведете валидно ЕГН";
    // kWifeEgn already sits on row 2, so the add command refuses it with its own message.
    QTest::newRow("EGN already in the grid") << "Х" << 3 << kWifeEgn << "Дублиращо ЕГН";
  }

  void addRefusals() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, egn);
    QFETCH(QString, message);
    // With no card context passed, this test reaches no database.
    const MemberCommandResult result = AddMember(Household(), false, 1, Panel(name, type, egn), {});
    QVERIFY(!result.accepted);
    QCOMPARE(result.message, message);
    QCOMPARE(result.caption, QStringLiteral("Грешка при добавяне"));
    // A refusal returns the grid unchanged.
    QCOMPARE(result.rows, Household());
  }

  void addAppendsAndClearsThePanel() {
    // Position 4 is stored as "Друг" and appended last. The panel comes back cleared, with role
    // position -1.
    const MemberCommandResult result = AddMember(Household(), false, 2, Panel("Баба", 4, kOtherEgn), {});
    QVERIFY(result.accepted);
    QCOMPARE(result.rows.size(), size_t(4));
    QCOMPARE(result.rows[3].type, QStringLiteral("Друг"));
    QCOMPARE(result.rows[3].name, QStringLiteral("Баба"));
    QVERIFY(result.panel.name.isEmpty() && result.panel.egn.isEmpty());
    QCOMPARE(result.panel.typePosition, -1);
  }

  void modifyRefusals_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("telk");
    QTest::addColumn<QString>("egn");
    QTest::addColumn<QString>("message");
    // All rows edit row 3, the child. Turning it into a husband beside the wife gives the same
    // message a new card's child gets.
    QTest::newRow("child to husband beside a wife") << 3 << 1 << "" << "" << kChildEgn << "Моля въведете валиден тип за член на домакинство";
    // kept spelling: docs/GLOSSARY.md
    QTest::newRow("decision without percent") << 3 << 3 << "" << "12/2020" << kChildEgn << "Моля въвете процент на инвалидност";
    // kept spelling: docs/GLOSSARY.md
    QTest::newRow("percent without decision") << 3 << 3 << "50" << " " << kChildEgn << "Моля въвете решение на ТЕЛК";
    QTest::newRow("invalid EGN") << 3 << 3 << "" << "" << "1234567890" << "Моля въведете валидно ЕГН";
    // Modify reports a duplicate with a different message from add's "Дублиращо ЕГН".
    QTest::newRow("EGN of another row") << 3 << 3 << "" << "" << kWifeEgn << "Лице с посоченото ЕГН вече съществува в картотеката";
  }

  void modifyRefusals() {
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QString, percent);
    QFETCH(QString, telk);
    QFETCH(QString, egn);
    QFETCH(QString, message);
    MemberPanelValues panel = Panel("Петър Иванов", type, egn);
    // With the box visible, the percent and decision checks apply.
    panel.disabilityBoxVisible = true;
    panel.percent = percent;
    panel.telk = telk;
    const MemberCommandResult result = ModifyMember(Household(), row, panel, {});
    QVERIFY(!result.accepted);
    QCOMPARE(result.message, message);
    QCOMPARE(result.caption, QStringLiteral("Грешка при промяна данни за лице"));
    QCOMPARE(result.rows, Household());
  }

  void disabilityData() {
    // The clock is fixed because the hidden-box case below takes today's date.
    Clock::FixedNow now(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    MemberPanelValues panel = Panel("Петър Иванов", 3, kChildEgn);
    panel.disabilityBoxVisible = true;
    panel.socGroupPosition = 3;
    panel.socGroupText = QStringLiteral("С увреждане (ТЕЛК/НЕЛК)");
    panel.validUntil = DateValue(QDate(2030, 12, 31));
    panel.telk = QStringLiteral("12/2020");

    panel.percent = QStringLiteral("50");
    MemberCommandResult result = ModifyMember(Household(), 3, panel, {});
    QVERIFY(result.accepted);
    // On acceptance the date is written as dd.MM.yyyy, the social group as its text, and the notes
    // as empty.
    QCOMPARE(result.rows[2], (MemberRow{"Дете", "Петър Иванов", kChildEgn, "С увреждане (ТЕЛК/НЕЛК)", "", "50",
                                        "31.12.2030", "12/2020"}));

    // Both disability checks pass, yet a percent with a sign cannot be stored: no disability data.
    panel.percent = QStringLiteral("50%");
    result = ModifyMember(Household(), 3, panel, {});
    QVERIFY(result.accepted);
    QVERIFY(result.rows[2].percent.isEmpty() && result.rows[2].validUntil.isEmpty() && result.rows[2].telk.isEmpty());

    // A hidden disability box drops what the panel still held.
    panel.percent = QStringLiteral("50");
    panel.disabilityBoxVisible = false;
    result = ModifyMember(Household(), 3, panel, {});
    QVERIFY(result.accepted);
    QCOMPARE(result.rows[2].percent, QString());
    QCOMPARE(result.rows[2].telk, QString());
    // The hidden box gives today's fixed date, 15.05.2024, instead of the panel's 31.12.2030.
    QCOMPARE(result.rows[2].validUntil, QStringLiteral("15.05.2024"));
  }

  void kidsAroundTheEighteenthBirthday() {
    // On 15.05.2024 the one born 15.05.2006 turns 18 and counts as over 18, while the one born a
    // day later does not. "Дете на път" counts as under 18 although its number gives a 1950 birth.
    // The "Друг" minor counts in neither.
    Clock::FixedNow now(QDateTime(QDate(2024, 5, 15), QTime(9, 30)));
    const std::vector<MemberRow> rows = {
        Row("Титуляр", "Т", kHolderEgn),
        Row("Дете", "18 днес", EgnBornOn(QDate(2006, 5, 15))),
        Row("Дете", "18 утре", EgnBornOn(QDate(2006, 5, 16))),
        Row("Дете на път", "очаквано", kOtherEgn),
        Row("Друг", "непълнолетен друг", EgnBornOn(QDate(2015, 1, 1))),
    };
    // Every row counts, whatever its role.
    QCOMPARE(CountMembers(rows), 5);
    QCOMPARE(CountKidsUnder18(rows), 2);  // tomorrow's 18-year-old and the expected child
    QCOMPARE(CountKidsOver18(rows), 1);   // today's 18-year-old
  }

  void makeHolder_data() {
    QTest::addColumn<std::vector<MemberRow>>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("formerHolderRole");
    // formerHolderRole is the role the old holder takes: husband for a promoted wife, wife for a
    // promoted husband, "Друг" for a promoted child.
    const auto h = Household();
    std::vector<MemberRow> withHusband = h;
    withHusband[1].type = QStringLiteral("Съпруг");
    QTest::newRow("wife") << h << 2 << "Съпруг";
    QTest::newRow("husband") << withHusband << 2 << "Съпруга";
    QTest::newRow("child") << h << 3 << "Друг";
  }

  void makeHolder() {
    QFETCH(std::vector<MemberRow>, rows);
    QFETCH(int, selected);
    QFETCH(QString, formerHolderRole);
    // The promoted row moves to the top, and the old holder takes the promoted row's place;
    // nothing is added or lost.
    const auto result = MakeHolder(rows, selected);
    QVERIFY(result.has_value());
    MemberRow promoted = rows[selected - 1];
    promoted.type = QStringLiteral("Титуляр");
    MemberRow former = rows[0];
    former.type = formerHolderRole;
    QCOMPARE((*result)[0], promoted);
    QCOMPARE((*result)[selected - 1], former);
    QCOMPARE(result->size(), rows.size());
    // Choosing the holder itself gives no result.
    QVERIFY(!MakeHolder(rows, 1).has_value());
  }

  void remove() {
    // Removing row 1, the holder, is refused whatever the panel holds.
    const MemberCommandResult holder = RemoveMember(Household(), 1, Panel("x", 0, kHolderEgn));
    QVERIFY(!holder.accepted);
    QCOMPARE(holder.message, QStringLiteral("Не е възможно да бъде изтрит титуляра"));
    QCOMPARE(holder.caption, QStringLiteral("Грешка при премахването"));

    // Removing row 2 drops the spouse, keeps the others in order and clears the panel.
    const MemberCommandResult wife = RemoveMember(Household(), 2, Panel("x", 0, kHolderEgn));
    QVERIFY(wife.accepted);
    QCOMPARE(wife.rows, (std::vector<MemberRow>{Household()[0], Household()[2]}));
    QVERIFY(wife.panel.name.isEmpty());
  }

  void lifelong() {
    Clock::FixedNow now(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    // A lifelong date lies 3000 years after today: 15.05.2024 gives 15.05.5024.
    QCOMPARE(ToQDate(LifelongValidUntil()), QDate(5024, 5, 15));
    QVERIFY(IsLifelongDate(LifelongValidUntil()));
    // 01.01.5000 is not taken as lifelong, while 15.05.5025 below is.
    QVERIFY(!IsLifelongDate(DateValue(QDate(5000, 1, 1))));

    const QStringList groups = {"Работещ", "Безработен", "Пенсионер", "С увреждане (ТЕЛК/НЕЛК)"};
    MemberPanelValues current = ClearedMemberPanel();
    current.lifelong = true;
    current.validUntil = DateValue(QDate(2001, 1, 1));
    // The row has a padded name, a role the selector does not offer and a 2030 date, against a
    // panel that is ticked lifelong with a 2001 date.
    MemberRow row{"Дете на път", " Петър ", kChildEgn, "С увреждане (ТЕЛК/НЕЛК)", "", "60", "31.12.2030", "7"};

    // The date comes from the row and clears the lifelong tick, since 2030 is not lifelong. The
    // name is trimmed and the social group is found by its text at position 3.
    MemberPanelValues panel = PanelFromRow(row, current, groups);
    QCOMPARE(panel.validUntil, DateValue(QDate(2030, 12, 31)));
    QVERIFY(!panel.lifelong);
    QCOMPARE(panel.name, QStringLiteral("Петър"));
    QCOMPARE(panel.socGroupPosition, 3);
    QCOMPARE(panel.typePosition, -1);  // role 5 is not offered by the selector

    row.validUntil = QStringLiteral("15.05.5025");
    QVERIFY(PanelFromRow(row, current, groups).lifelong);
    row.validUntil = QStringLiteral("не е дата");
    // A date that cannot be read falls back to the current time.
    QCOMPARE(PanelFromRow(row, current, groups).validUntil, DateTimeValueOf(Clock::Now()));
    row.validUntil.clear();  // no date: the panel's date and tick stay
    panel = PanelFromRow(row, current, groups);
    QCOMPARE(panel.validUntil, current.validUntil);
    QVERIFY(panel.lifelong);
  }

  void duplicateAgainstTheRegister() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    const QString openEgn = EgnBornOn(QDate(1980, 6, 1), 10);
    const QString closedEgn = EgnBornOn(QDate(1981, 6, 1), 11);
    const QString ownEgn = EgnBornOn(QDate(1982, 6, 1), 12);
    // The cards get statuses 2, 3 and 0. The status 2 card clashes below; the status 3 card does
    // not.
    AddCard(data, 1, 2, {{openEgn, 0}});
    AddCard(data, 2, 3, {{closedEgn, 0}});
    const int own = AddCard(data, 3, 0, {{kHolderEgn, 0}, {ownEgn, 3}});
    // Committed so the look-ups below see the inserted cards.
    data.Tr().CommitRetaining();

    const std::vector<MemberRow> grid = {Row("Титуляр", "Т", kHolderEgn)};
    QVERIFY(IsDuplicateEGN(data, openEgn, grid, -1, own));
    QVERIFY(!IsDuplicateEGN(data, closedEgn, grid, -1, own));
    // A member removed from the grid may come back to its own card...
    QVERIFY(!IsDuplicateEGN(data, ownEgn, grid, -1, own));
    // ...but not to another card while this one is in the register.
    QVERIFY(IsDuplicateEGN(data, ownEgn, grid, -1, 0));

    // The context hands the commands the database and this card's id, so they check the register
    // as well as the grid.
    const MemberCardContext context{&data, own};
    QCOMPARE(AddMember(grid, false, 1, Panel("Х", 3, openEgn), context).message, QStringLiteral("Дублиращо ЕГН"));
    // A number held only on the status 3 card is accepted.
    QVERIFY(AddMember(grid, false, 1, Panel("Х", 3, closedEgn), context).accepted);
    const std::vector<MemberRow> two = {grid[0], Row("Дете", "Д", kChildEgn)};
    QCOMPARE(ModifyMember(two, 2, Panel("Д", 3, openEgn), context).message,
             QStringLiteral("Лице с посоченото ЕГН вече съществува в картотеката"));

    // The "?" look-up finds a name on any card; the number is bound, never pasted into SQL.
    QCOMPARE(NameByEGN(data, closedEgn), std::optional<QString>(QStringLiteral("Лице %1").arg(closedEgn)));
    // A quote-laden string finds no name and no duplicate, rather than matching every row.
    QCOMPARE(NameByEGN(data, QStringLiteral("' or ''='")), std::nullopt);
    QVERIFY(!IsDuplicateEGN(data, QStringLiteral("' or ''='"), grid, -1, own));
  }

  void unchangedEgnMakesNoQuery() {
    // A data module that was never connected fails on any statement, so an accepted
    // modification proves no look-up ran.
    TDataModule1 offline;
    const MemberCardContext context{&offline, 7};
    // The child's number is unchanged, so no look-up runs and the offline module is never touched.
    // A new number on the next line makes the look-up run, and it throws.
    QVERIFY(ModifyMember(Household(), 3, Panel("Петър Петров", 3, kChildEgn), context).accepted);
    QVERIFY_THROWS_EXCEPTION(std::exception, ModifyMember(Household(), 3, Panel("Петър", 3, kOtherEgn), context));
  }

  void loadMemberRows() {
    TempRegister reg;
    TDataModule1& data = reg.Data();
    const int card = AddCard(data, 1, 1, {});
    AddCard(data, 2, 1, {{kOtherEgn, 0}});  // another card's member stays out
    // Keys chosen against the order of insertion, so only sorting by key gives the children's order.
    Statement person(data.Db(), QStringLiteral("insert into RGS_PERSON (PERSON_ID, CARD_ID, NAME, EGN, PERSON_TYPE, "
                                               "SOCGRUPA, NOTES, INV_PROC, INV_DATE, TELK_NUM) "
                                               "values (?,?,?,?,?,?,?,?,?,?)"));
    const QVariant null;
    // The holder's social group is NULL, yet it reads "Работещ" in rows[0]. The stored 60 reads
    // back as the text "60".
    person.BindAll({20, card, "Иван Иванов", kHolderEgn, 0, null, "бележка", 60, "31.12.2030", "12/2020"});
    person.Execute();
    // The wife's social group code 3 reads "С увреждане (ТЕЛК/НЕЛК)".
    person.BindAll({40, card, "Мария Иванова", kWifeEgn, 2, 3, null, null, null, null});
    person.Execute();
    int serial = 0;
    for (const int key : {50, 90, 30, 70}) {
      person.BindAll({key, card, QStringLiteral("Дете %1").arg(key), EgnBornOn(QDate(2012, 1, 1), ++serial), 3,
                      key == 30 ? QVariant(5) : QVariant(9), null, null, null, null});
      person.Execute();
    }
    data.Tr().CommitRetaining();

    // Expected order: holder, then spouse, then the children by ascending person key.
    const std::vector<MemberRow> rows = LoadMemberRows(data, card);
    QCOMPARE(rows.size(), size_t(6));
    QCOMPARE(rows[0], (MemberRow{"Титуляр", "Иван Иванов", kHolderEgn, "Работещ", "бележка", "60", "31.12.2030", "12/2020"}));
    QCOMPARE(rows[1].name, QStringLiteral("Мария Иванова"));
    QCOMPARE(rows[1].socGroup, QStringLiteral("С увреждане (ТЕЛК/НЕЛК)"));
    // Key 30 was inserted third, with serial 3, yet comes first among the children.
    QCOMPARE(rows[2], (MemberRow{"Дете", "Дете 30", EgnBornOn(QDate(2012, 1, 1), 3), "Дете", "", "", "", ""}));
    QStringList children;
    for (size_t i = 2; i < rows.size(); ++i) children << rows[i].name;
    QCOMPARE(children, QStringList({"Дете 30", "Дете 50", "Дете 70", "Дете 90"}));
    QCOMPARE(rows[3].socGroup, QString());  // a code outside the list shows no name
  }
};

// Only a core application is created; no window is needed.
QTEST_GUILESS_MAIN(TestMembers)
#include "test_members.moc"
