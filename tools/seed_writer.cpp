// Writing synthetic households into a register with two prepared inserts.
#include "seed_writer.h"

#include <QStringList>
#include <climits>

#include "core/clock.h"
#include "data/card_table.h"
#include "data/firebird/database.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "data/write_scope.h"
#include "seed_generator.h"
#include "seed_household.h"

namespace {
// Text, Day and Number turn an empty string, an invalid date or an absent number into a null
// QVariant, so that column is stored as NULL.
QVariant Text(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant Day(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }
QVariant Number(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }
}  // namespace

namespace {
// "insert into <table> (A, B, ...) values (?,?,...)": the marks in groups of ten, then " returning ...".
QString InsertSql(QLatin1StringView table, std::initializer_list<QLatin1StringView> columns) {
  // Builds the statement text. Ten marks "?,?,…,?" are 19 characters, so a group is closed at size
  // 19 and the groups are joined by ", ". With the 50 card columns this gives five groups of ten;
  // the 9 person columns give one group of nine.
  QStringList names, groups;
  QString group;
  for (QLatin1StringView column : columns) {
    names << QString(column);
    group += group.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    // The comma operator appends the full group and then clears it, inside one if.
    if (group.size() == 19) groups << group, group.clear();
  }
  if (!group.isEmpty()) groups << group;
  return QStringLiteral("insert into ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
         QStringLiteral(") values (") + groups.join(QStringLiteral(", ")) + u')';
}
}  // namespace

// The columns in the order InsertSeedCard binds them.
QString SeedCardInsertSql() {
  using namespace card_table;
  // The 50 columns must stay in step with the 50 binds in InsertSeedCard, because a column added
  // here without a bind there shifts every later value. The returned card id is what
  // InsertSeedCard reads with Value(0).
  return InsertSql(kTable, {kRegNum,       kRegDate,         kDocIdTxt,      kAdress,      kAdressDate,
                            kLData,        kLConditions,     kLReason,       kReasonComment, kGroup1,
                            kGrupa,        kGrupaDate,       kGroup2,        kKart,        kStatus,
                            kGotHouse,     kAssets,          kDeals,         kHasFirm,     kIncome,
                            kIncomeHalfYear, kIncomePerPerson, kCheckDate,   kCheckName,   kAddUser,
                            kKids,         kKidsOver18,      kKidsAge,       kNInvalids,   kOnlyParent,
                            kYoungFamily,  kAloneParent,     kHardLife,      kPoints,      kPointsDescr,
                            kPointsYear,   kProtId,          kProtDate,      kLastDekId,   kLastDekDate,
                            kYearsNoDeclr, kNastZap,         kNastZapDate,   kNastZapHistory, kNastVidApart,
                            kNastApartAdres, kNastTerm,      kNastBuy,       kNasZapOut,   kNotes}) +
         QStringLiteral(" returning ") + kCardId;
}

// The nine person columns, in the order of InsertSeedCard's BindAll list.
QString SeedPersonInsertSql() {
  using namespace person_table;
  return InsertSql(kTable, {kCardId, kName, kEgn, kPersonType, kSocGroup, kNotes, kInvProc, kInvDate, kTelkNum});
}

// Binds by position with an index that counts up from 0, executes the card insert, and reads back
// the generated card id. Every member is then inserted under that id, and the id is returned.
int InsertSeedCard(Statement& insertCard, Statement& insertPerson, const SeedCard& c) {
  int i = 0;
  auto bind = [&](const QVariant& value) { insertCard.Bind(i++, value); };
  bind(c.regNum);
  bind(c.regDate);
  bind(Text(c.docId));
  bind(c.address);
  bind(Day(c.addressDate));
  bind(c.dwellingKind);
  bind(Text(c.dwellingConditions));
  bind(c.occupancyBasis);
  bind(Text(c.occupancyComment));
  // kGroup1 receives the group plus one and kGrupa the group itself, both taken from the same
  // field.
  bind(c.group + 1);
  bind(c.group);
  bind(Day(c.groupDate));
  bind(c.subgroup);
  bind(c.registeredFor);
  bind(c.status);
  bind(Text(c.stateInfo));
  bind(Text(c.assets));
  bind(Text(c.deals));
  bind(Text(c.firms));
  bind(c.income);
  bind(c.incomeHalfYear);
  bind(c.incomePerPerson);
  bind(Day(c.checkDate));
  bind(Text(c.checkName));
  // Every seeded card has the fixed text "Default" as its adding user.
  bind(QStringLiteral("Default"));
  bind(c.kids);
  bind(c.kidsOver18);
  bind(c.kidsAge);
  bind(c.invalids);
  bind(c.onlyParent);
  bind(c.youngFamily);
  bind(Number(c.aloneParent));
  bind(c.hardLife);
  bind(c.points);
  bind(Text(c.pointsDescription));
  bind(Number(c.pointsYear));
  bind(Text(c.protocolId));
  bind(Day(c.protocolDate));
  bind(Text(c.declarationId));
  bind(Day(c.declarationDate));
  bind(Number(c.yearsWithoutDeclaration));
  bind(Text(c.placementOrder));
  bind(Day(c.placementOrderDate));
  bind(Text(c.placementHistory));
  bind(Number(c.placementKind));
  bind(Text(c.placementAddress));
  bind(Number(c.placementTerm));
  bind(Text(c.purchaseRequest));
  bind(Text(c.placementEndOrder));
  bind(Text(c.notes));
  insertCard.Execute();
  const int cardId = insertCard.Value(0).toInt();

  for (const SeedPerson& p : c.members) {
    insertPerson.BindAll({cardId, p.name, p.egn, p.role, Number(p.socialGroup), Text(p.notes),
                          Number(p.disabilityPercent), Text(p.disabilityUntil), Text(p.decisionNumber)});
    insertPerson.Execute();
  }
  return cardId;
}

// Returns the rest of the name after the prefix "Община ", matched case-insensitively after
// trimming. For "  община Х " the result is "Х"; a name without the prefix gives an empty string.
QString TownOfMunicipality(const QString& municipality) {
  const QString prefix = QStringLiteral("Община ");
  const QString name = municipality.trimmed();
  if (!name.startsWith(prefix, Qt::CaseInsensitive)) return {};
  return name.mid(prefix.size()).trimmed();
}

SeedSummary SeedRegister(Database& database, const SeedRequest& request, const SeedProgress& progress) {
  Transaction& transaction = database.DefaultTransaction();
  transaction.StartIfNeeded();
  const QString highestSql =
      QStringLiteral("select max(") + card_table::kRegNum + QStringLiteral(") from ") + card_table::kTable;
  // An empty card table makes max() NULL, which toInt turns into 0, so numbering starts at 1.
  const int highest = Statement(database, highestSql).ScalarValue().toInt();
  // The municipality is read from the S_INFO column of the NOM row with N = 0; TownOfMunicipality
  // derives the generator's town from it.
  const QString municipality =
      Statement(database, QStringLiteral("select S_INFO from NOM where N = 0")).ScalarValue().toString();

  // Refuses a negative count, and any count that would push the last registration number past
  // INT_MAX. For example, with highest = INT_MAX - 5, asking for 6 cards is refused.
  if (request.cards < 0 || request.cards > INT_MAX - highest)
    throw ValidationError(QStringLiteral("Регистрационните номера биха надхвърлили %1.").arg(INT_MAX));
  // A valid date in the request wins over the clock, so runs with the same seed and date can be
  // repeated.
  const QDate today = request.today.isValid() ? request.today : Clock::Now().date();
  HouseholdGenerator generator(request.seed, today, TownOfMunicipality(municipality));
  Statement insertCard(database, SeedCardInsertSql());
  Statement insertPerson(database, SeedPersonInsertSql());

  SeedSummary summary;
  summary.firstRegNum = highest + 1;
  summary.town = generator.Town();
  // Every batch is committed whole; a failure rolls back the batch it stopped in.
  int written = 0;
  // Writes in batches. With 25 cards and commitEvery 10, the batches hold 10, 10 and 5 cards; with
  // commitEvery 0 all cards go in one batch. Progress is reported after each commit.
  while (written < request.cards) {
    WriteScope batch(transaction, CommitKind::Full);
    do {
      // Registration numbers are consecutive, starting right after the highest number already in
      // the register.
      const SeedCard card = generator.Next(highest + 1 + written);
      InsertSeedCard(insertCard, insertPerson, card);
      summary.members += static_cast<int>(card.members.size());
      ++written;
    } while (written < request.cards && !(request.commitEvery > 0 && written % request.commitEvery == 0));
    batch.Commit();
    if (progress) progress(written, request.cards);
  }
  summary.cards = request.cards;
  summary.lastRegNum = highest + request.cards;
  return summary;
}
