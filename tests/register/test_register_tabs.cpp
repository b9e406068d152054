// The register list's views behind the tab strip: searches and the statement they copy, the
// fall-back after a statement the database rejects, the ranking view and its order.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include "classification/ranking_criteria.h"
#include "core/clock.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "list_filters.h"
#include "recording_messages.h"
#include "register/ranked_list.h"
#include "register/register_tabs.h"
#include "search/search_condition.h"
#include "temp_register.h"
#include "test_card.h"

namespace {
// Inserts one card with group 1, the given state and a year of inclusion, plus a holder with the
// given name. Every other field is whatever TestCard fills in.
void AddCard(TDataModule1& data, int regNum, int status, const QString& name) {
  TestCard(regNum)
      .Set(card_table::kGrupa, 1)
      .Set(card_table::kStatus, status)
      .Set(card_table::kPointsYear, 2020)
      .Person(name)
      .Insert(data);
}

// Reads REG_NUM from every row of the main list in row order, so a comparison checks both which
// cards are listed and their order.
QList<int> RegNums(TDataModule1& data) {
  QList<int> numbers;
  ListQuery& list = data.MainQuery();
  for (int row = 0; row < list.RowCount(); ++row) numbers << list.Value(row, QStringLiteral("REG_NUM")).toInt();
  return numbers;
}

using Test = ListFilter::Test;

// A condition the database refuses: a column the register does not have.
const ListCondition kBroken = HoldersWhere(CardIs(QLatin1StringView("NO_SUCH_COLUMN"), Test::Equal, 1));

// The order ranking by the year of inclusion, then by the registration number downwards.
ListOrder YearThenRegNumDown() {
  // Only the descending registration-number term is passed. The ranking test below expects the
  // clipboard to end in "order by POINTS_YEAR, REG_NUM DESC", so the year of inclusion comes first
  // in what RankingOrderOf returns.
  return RankingOrderOf({ListOrderTerm::Card(card_table::kRegNum, true)});
}
}  // namespace

class TestRegisterTabs : public QObject {
  Q_OBJECT
 private:
  // Rebuilt in init and dropped in cleanup, so each slot starts on a fresh register holding
  // exactly the three cards below.
  std::unique_ptr<TempRegister> reg_;

 private slots:
  void init() {
    reg_ = std::make_unique<TempRegister>();
    TDataModule1& data = reg_->Data();
    // Cards are inserted as 3, 1, 2, so a sorted result shows the list's order and not the
    // insertion order. Card 1 is in state 0 and cards 2 and 3 are in state 1. Only the names of 3
    // and 2 end in "ова".
    AddCard(data, 3, 1, QStringLiteral("Иванова"));
    AddCard(data, 1, 0, QStringLiteral("Петров"));
    AddCard(data, 2, 1, QStringLiteral("Стоянова"));
  }
  void cleanup() { reg_.reset(); }

  void searchShowsTheResultAndPutsTheStatementOnTheClipboard() {
    TDataModule1& data = reg_->Data();
    RegisterTabs tabs(data);
    tabs.OpenAtStart();
    // The start uses the at-start variant of the registration order; returning to tab 0 later uses
    // ListOrder::ByRegNum, as checked at the end of this slot.
    QCOMPARE(data.MainQuery().Description(), ListDescription({ListCondition::AllHolders(), ListOrder::ByRegNumAtStart()}));
    QCOMPARE(RegNums(data), QList<int>({1, 2, 3}));

    // The upper-case fragment finds Иванова (3) and Стоянова (2) but not Петров (1), so the list
    // becomes {2, 3}. The true third argument means a fragment was given, so the search opens as
    // tab 1 beside "Всички".
    tabs.Search(ListCondition{false, {HolderContains(person_table::kName, QStringLiteral("ОВА"))}}, QStringLiteral("Търсене:ОВА"), true);
    QCOMPARE(tabs.Current(), 1);
    QCOMPARE(tabs.Captions(), QStringList({"Всички", "Търсене:ОВА"}));
    QCOMPARE(RegNums(data), QList<int>({2, 3}));
    // The clipboard holds exactly the main query's reading text, so what is pasted is the
    // statement that produced the list on screen.
    QCOMPARE(QGuiApplication::clipboard()->text(), data.MainQuery().ReadingText());
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("LIKE '%ОВА%'")));

    // Nothing asked for while on the search tab: back to the whole register.
    tabs.Search(ListCondition::AllHolders(), QStringLiteral("Търсене"), false);
    // With no fragment while on the search tab, the tabs drop back to tab 0, and the list shows
    // all holders in plain registration order.
    QCOMPARE(tabs.Current(), 0);
    QCOMPARE(data.MainQuery().Description(), ListDescription({ListCondition::AllHolders(), ListOrder::ByRegNum()}));
    QCOMPARE(RegNums(data), QList<int>({1, 2, 3}));
  }

  // The statement a search copies reads exactly as it always has, whatever runs.
  void clipboardReadsAsItAlwaysHas() {
    TDataModule1& data = reg_->Data();
    RegisterTabs tabs(data);
    tabs.OpenAtStart();
    // Ticks most search boxes with values that exercise the statement's formatting. Dates come out
    // as dd.MM.yyyy, the notes fragment's %, _ and quote come out escaped and doubled, and the
    // numbers are copied as typed.
    SearchCriteria c;
    c.SetTicked(SearchBox::Kids, true);
    c.sMemFrom = QStringLiteral("1");
    c.sMemTo = QStringLiteral("3");
    c.SetTicked(SearchBox::RegDate, true);
    c.sDateFrom = QDate(2024, 3, 5);
    c.sDateTo = QDate(2024, 12, 31);
    c.SetTicked(SearchBox::State, true);
    c.sStatus = QStringLiteral("Включен в списъка");
    c.SetTicked(SearchBox::NoDeclaration, true);
    c.dFrom = QDate(2024, 3, 5);
    c.dTo = QDate(2024, 12, 31);
    c.SetTicked(SearchBox::Notes, true);
    c.sNotes = QStringLiteral("50%_a'b");
    c.SetTicked(SearchBox::FamilySize, true);
    c.sMemNumbTo = QStringLiteral("12");
    c.SetTicked(SearchBox::HasFirm, true);
    c.sHasFirm = QStringLiteral("ет");
    c.SetTicked(SearchBox::IncomePerPerson, true);
    c.sIncFrom = QStringLiteral("150.50");
    // BuildSearch resolves nomenclature texts through the register's own lookup; that is how the
    // chosen state's text becomes "C.STATUS = 1" in the statement.
    const SearchOutcome outcome = BuildSearch(c, [&](const QString& l, const QString& n) { return data.NomCodeOf(l, n); });
    tabs.Search(outcome.condition, outcome.tabCaption, outcome.anyFragment);
    QCOMPARE(tabs.Current(), 1);
    // Compared character for character, so any change to spacing, line breaks, case or the order
    // of the conditions in the generated statement fails this test.
    const QString expected =
        QStringLiteral(
            "select CARD_ID,KIDS,REG_NUM, REGDATE, GROUP1, GROUP2, GRUPA,GRUPA_DATE,STATUS,ADRESS,ADRESS_DATE,HARD_LIFE, "
            "C.NOTES, N_INVALIDS, DOC_IDTXT,LASTDEK_ID,LASTDEK_DATE,PROT_ID,PROT_DATE, POINTS_YEAR,POINTS,POINTS_DESCR,"
            "CLASSINFO,ONLY_PARENT, YOUNG_FAMILY, KIDS_AGE, PERSON_ID,NAME,EGN,INV_PROC,INV_DATE,TELK_NUM,SYS_NOTES from "
            "RGS_CARD C,RGS_PERSON  P where C.CARD_ID=P.CARD_ID and P.PERSON_TYPE = 0\n"
            "and P.PERSON_TYPE = 0 and C.KIDS >= 1and C.KIDS <= 3"
            "and ((C.REGDATE >= '05.03.2024')and (C.REGDATE <= '31.12.2024'))and C.STATUS = 1"
            "and(( C.LASTDEK_DATE <= '05.03.2024')or (C.LASTDEK_DATE >= '31.12.2024') or (C.LASTDEK_DATE is NULL) )"
            "and (upper(cast(C.NOTES as blob sub_type text character set WIN1251)) LIKE '%50\\%\\_A''B%' ESCAPE '\\')"
            "and C.FAMILY_MEMBER_COUNT <=12and (upper(C.HAS_FIRM) LIKE '%ЕТ%')and C.INCOME_PER_PERSON >= 150.50\n"
            " order by Reg_Num");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // After the whole register's tab, the order reads as that tab writes it.
    QVERIFY(tabs.SetCurrent(0));
    tabs.Search(outcome.condition, outcome.tabCaption, outcome.anyFragment);
    // Rerun from tab 0 with the same criteria; only the order clause differs. chopped(17) removes
    // " order by Reg_Num" (1 + 5 + 1 + 2 + 1 + 7 = 17 characters), leaving the preceding "\n", and
    // the tab-0 form "order by REG_NUM" is appended.
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.chopped(17) + QStringLiteral("order by REG_NUM"));
  }

  void rejectedStatementFallsBackAndRefusesTheTab() {
    TDataModule1& data = reg_->Data();
    RegisterTabs tabs(data);
    tabs.OpenAtStart();
    RecordingMessages messages;
    // From tab 0, a statement the database rejects is not kept: the change of tab is refused, one
    // error message is shown, and the list is reopened on the whole register.
    tabs.Search(kBroken, QStringLiteral("Търсене:Д'АРК"), true);
    QCOMPARE(tabs.Current(), 0);  // the change was refused
    QCOMPARE(messages.shown.size(), size_t(1));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("Грешка"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::Error);
    QVERIFY(!messages.shown[0].text.isEmpty());
    QVERIFY(data.MainQuery().IsOpen());
    // The reopened list's condition equals a default-constructed ListCondition, and all three
    // cards are back.
    QCOMPARE(data.MainQuery().Description().condition, ListCondition{});  // from tab 0: the whole register
    QCOMPARE(RegNums(data).size(), 3);

    // Already on the search tab: the error goes to the caller and the list stays closed.
    tabs.Search(ListCondition{false, {CardIs(card_table::kStatus, Test::Equal, 1)}}, QStringLiteral("Търсене:Включен"),
                true);
    QCOMPARE(tabs.Current(), 1);
    // When the search tab is already current there is no fall-back: the DbError reaches the caller
    // and the main query is left closed.
    QVERIFY_THROWS_EXCEPTION(DbError, tabs.Search(kBroken, QStringLiteral("Търсене:Д'АРК"), true));
    QVERIFY(!data.MainQuery().IsOpen());

    // From another tab than 0 the fall-back shows the cards in state 0.
    tabs.RankingOrder = RankingOrderOf({ListOrderTerm::Card(card_table::kGrupa)});
    QVERIFY(tabs.ShowThirdTab(RegisterTabs::kRankingCaption));
    // From tab 2, the fall-back reopens on RegisteredCardsCondition, the tab stays at 2, and only
    // card 1, the one in state 0, is listed.
    tabs.Search(kBroken, QStringLiteral("Търсене:Д'АРК"), true);
    QCOMPARE(tabs.Current(), 2);
    QCOMPARE(data.MainQuery().Description().condition, RegisteredCardsCondition());
    QCOMPARE(RegNums(data), QList<int>({1}));
  }

  void rankingViewAndASearchThatKeepsItsOrder() {
    // The clock is fixed, so the ranked list's condition is built for the same year that the
    // comparison below names.
    Clock::FixedNow now(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    TDataModule1& data = reg_->Data();
    RegisterTabs tabs(data);
    QSignalSpy exportCaption(&tabs, &RegisterTabs::ExportCaptionChanged);
    tabs.OpenAtStart();
    tabs.RankingOrder = YearThenRegNumDown();
    QVERIFY(tabs.ShowThirdTab(RegisterTabs::kRankingCaption));
    QCOMPARE(tabs.Captions().size(), 3);
    QCOMPARE(data.MainQuery().Description().condition, RankedListCondition(2026));
    // Only cards 3 and 2 are listed. All cards share one year of inclusion, so the descending
    // registration term decides the order and 3 comes first.
    QCOMPARE(RegNums(data), QList<int>({3, 2}));
    // The spy's last signal carries the export caption. Showing the ranking tab sets
    // "Отпечатване", and a search on tab 1 sets "Справка", as checked further down.
    QCOMPARE(exportCaption.last().at(0).toString(), QStringLiteral("Отпечатване"));

    tabs.Search(HoldersWhere(CardIs(card_table::kStatus, Test::Equal, 1)), QStringLiteral("Търсене:Включен"), true);
    QCOMPARE(tabs.Current(), 1);
    // A search from the ranking view removes the third tab but keeps the ranking order, as both
    // the list's description and the clipboard's order clause show.
    QCOMPARE(tabs.Captions().size(), 2);  // the third tab is gone
    QCOMPARE(data.MainQuery().Description().order, YearThenRegNumDown());
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\norder by POINTS_YEAR, REG_NUM DESC")));
    QCOMPARE(RegNums(data), QList<int>({3, 2}));
    QCOMPARE(exportCaption.last().at(0).toString(), QStringLiteral("Справка"));

    // SetCurrent succeeds here, and tab 0 restores the plain registration order.
    QVERIFY(tabs.SetCurrent(0));
    QCOMPARE(data.MainQuery().Description().order, ListOrder::ByRegNum());
    QCOMPARE(RegNums(data), QList<int>({1, 2, 3}));
  }
};

QTEST_MAIN(TestRegisterTabs)
#include "test_register_tabs.moc"
