// Cards for tests, built as the card window hands them over, and direct reads of what a
// save left behind.
#include "card_forms.h"

#include <QtTest>

#include "card/card_load.h"
#include "card/card_save.h"
#include "card/members.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "recording_messages.h"
#include "test_egn.h"

MemberRow Member(const QString& type, const QString& name, const QString& egn) {
  // The type, name and EGN vary; the fourth value is fixed and the last four fields stay empty.
  return {type, name, egn, QStringLiteral("Работещ"), {}, {}, {}, {}};
}

DateTimeValue Day(int y, int m, int d) { return DateValue(QDate(y, m, d)); }

CardForm NewForm(TDataModule1& data, const QString& holder) {
  CardForm form;
  // Each choice holds both the position and the item at it in the register's code list, so that
  // list must hold more than position entries.
  auto choice = [&data](const char* list, int position) {
    return ListChoice{position, CodeListItems(data, QLatin1String(list)).at(position)};
  };
  // All seven dates of the card are set to the same day.
  form.registeredOn = form.groupDate = form.addressDate = form.checkDate = form.declarationDate = form.protocolDate = form.placementOrderDate =
      Day(2024, 5, 6);
  form.group = choice("GROUP1", 1);
  form.subGroup = choice("GROUP2", 0);
  form.state = choice("STATUS", 0);
  form.registeredFor = choice("KARTFOR", 1);
  form.dwelling = choice("LDATA", 3);
  form.dwellingReason = choice("LREASON", 2);
  form.placementDwellingKind = choice("NAST_VID_APART", 0);
  form.placementTerm = choice("NAST_TERM", 0);
  form.address = QStringLiteral("  ул. Шипка 1 ");
  // Amounts are kept as typed text, one of them with four decimals.
  form.income = QStringLiteral("1200.50");
  form.incomeHalfYear = QStringLiteral("600");
  form.incomePerPerson = QStringLiteral("100.1234");
  form.yearsWithoutDeclaration = QStringLiteral("0");
  form.incomingNumber = QStringLiteral("Вх-7");
  form.declarationNumber = QStringLiteral("Д-5");
  form.deals = QStringLiteral("няма");
  form.notes = {QStringLiteral("първи ред"), QStringLiteral("втори ред")};
  form.placementOrder = QStringLiteral("12");
  // The holder comes first, then the child and the spouse; MemberNames reads the saved rows back
  // in this order.
  form.members = {Member(QStringLiteral("Титуляр"), holder, EgnBornOn(QDate(1980, 1, 1), 1)),
                  Member(QStringLiteral("Дете"), QStringLiteral("Петър Иванов"), EgnBornOn(QDate(2012, 3, 3), 3)),
                  Member(QStringLiteral("Съпруга"), QStringLiteral("Мария Иванова"), EgnBornOn(QDate(1982, 2, 2), 2))};
  form.membersEmpty = false;
  return form;
}

Editing Load(TDataModule1& data, int cardId) {
  Editing e;
  // Whatever LoadCardForm returns is kept in remembered, and the members it may have set are then
  // replaced by the rows read from RGS_PERSON.
  e.remembered = LoadCardForm(data, cardId, e.form);
  e.form.members = LoadMemberRows(data, cardId);
  // The flag is derived from the rows so that it always agrees with them, as in NewForm.
  e.form.membersEmpty = e.form.members.empty();
  return e;
}

std::vector<LogEntry> CardLog(TDataModule1& data) {
  // Only entries about cards and persons are read, in LOG_ID order.
  Statement query(data.Db(), QStringLiteral("select T_ID, TYPE_T, T_TEXT from INF_LOG "
                                            "where TYPE_T in ('RGS_CARD', 'RGS_PERSON') order by LOG_ID"));
  query.Open();
  std::vector<LogEntry> entries;
  while (query.Next()) entries.push_back({query.Value(0).toInt(), query.Value(1).toString(), query.Value(2).toString()});
  query.Close();
  return entries;
}

QVariant Scalar(TDataModule1& data, const QString& sql, const QVariant& parameter) {
  Statement query(data.Db(), sql);
  // An invalid parameter binds nothing, for SQL without a placeholder.
  if (parameter.isValid()) query.Bind(0, parameter);
  return query.ScalarValue();
}

void Exec(TDataModule1& data, const QString& sql, std::initializer_list<QVariant> values) {
  Statement statement(data.Db(), sql);
  statement.BindAll(values);
  statement.Execute();
  // The commit keeps what was written, so later reads on any connection see it.
  data.Tr().Commit();
}

QStringList MemberNames(TDataModule1& data, int cardId) {
  Statement query(data.Db(), QStringLiteral("select NAME from RGS_PERSON where CARD_ID = ? order by PERSON_ID"));
  query.Bind(0, cardId);
  query.Open();
  QStringList names;
  while (query.Next()) names << query.Value(0).toString().trimmed();
  query.Close();
  return names;
}

// Two connections save new cards at the same moment: when this connection's save reaches its new
// card number, the hook saves the other connection's card in full, so both saves take the same
// number and the later one must fail on the unique index.
void SaveTwoNewCardsAtOnce(TDataModule1& data, TDataModule1& other) {
  RecordingMessages messages;
  CardForm mine = NewForm(data, QStringLiteral("Първи Титуляр"));
  CardForm theirs = NewForm(other, QStringLiteral("Втори Титуляр"));
  // The suffix tells this card's member rows apart from the other card's.
  for (MemberRow& row : theirs.members) row.name += QStringLiteral(" 2");
  SaveOutcome theirOutcome;
  bool ran = false;
  SetNewCardNumberHook([&] {
    // The other save passes the same hook; ran lets it through once instead of recursing.
    if (ran) return;
    ran = true;
    theirOutcome = SaveCard(other, theirs, CardMode::NewCard, true, 0, {});
  });
  const SaveOutcome myOutcome = SaveCard(data, mine, CardMode::NewCard, true, 0, {});
  // The hook is cleared before the locals it refers to go out of scope.
  SetNewCardNumberHook({});

  QVERIFY(theirOutcome.Saved());
  QCOMPARE(theirOutcome.regNum, QStringLiteral("1"));
  QVERIFY(!myOutcome.Saved());
  // The failure comes back in the outcome, not as a shown message.
  QVERIFY(messages.shown.empty());
  QCOMPARE(myOutcome.status, SaveStatus::Failed);
  QVERIFY2(myOutcome.FailureText().contains(QStringLiteral("RGS_CARD_IDX1")), qPrintable(myOutcome.FailureText()));
  // A failed save leaves the form without a registration number.
  QVERIFY(mine.regNum.isEmpty());

  // One card, three persons and one log entry: the refused save left nothing behind.
  QCOMPARE(Scalar(data, QStringLiteral("select count(*) from RGS_CARD")).toInt(), 1);
  QCOMPARE(MemberNames(data, theirOutcome.cardId),
           (QStringList{QStringLiteral("Втори Титуляр 2"), QStringLiteral("Петър Иванов 2"),
                        QStringLiteral("Мария Иванова 2")}));
  QCOMPARE(Scalar(data, QStringLiteral("select count(*) from RGS_PERSON")).toInt(), 3);
  const std::vector<LogEntry> log = CardLog(data);
  QCOMPARE(log.size(), size_t(1));
  QCOMPARE(log[0].text, QStringLiteral("Създаване на картон с регистрационен номер 1"));

  // The refused workstation saves under the next number.
  const SaveOutcome retry = SaveCard(data, mine, CardMode::NewCard, true, 0, {});
  QVERIFY(retry.Saved());
  QCOMPARE(retry.regNum, QStringLiteral("2"));
}
