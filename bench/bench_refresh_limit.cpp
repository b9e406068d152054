/*
 * Prepares and runs the bare limit for the classification refresh. CardsTheRefreshChanges is
 * called untimed first and lists the cards whose stored classification differs, with their new
 * values. RefreshLimit then reads the same rows through BareList and writes exactly those cards in
 * one commit.
 */
#include "bench_refresh_limit.h"

#include "bench_bare_list.h"
#include "classification/classification_rows.h"
#include "classification/refresh_reader.h"
#include "core/clock.h"
#include "core/yes_no_code.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/write_scope.h"

namespace {
// The statement the refresh reads the register with: every card with its members, newest first.
QString RefreshReadSql() {
  // The left join keeps cards that have no members; a card with members yields one row per member,
  // ordered by card id descending.
  return QStringLiteral("select ") + ClassificationRead(true, true).List() + QStringLiteral(" from ") +
         card_table::kTable + QStringLiteral(" C left join ") + person_table::kTable + QStringLiteral(" P on P.") +
         person_table::kCardId + QStringLiteral(" = C.") + card_table::kCardId + QStringLiteral(" order by C.") +
         card_table::kCardId + QStringLiteral(" desc");
}
}  // namespace

std::vector<ChangedCard> CardsTheRefreshChanges(TDataModule1& data) {
  std::vector<ChangedCard> changed;
  const DateTimeValue now = DateTimeValueOf(Clock::Now());
  for (const RegisterCard& card : ReadRegisterCards(data.Db())) {
    const CardClassification c = ClassifyCard(card.members, card.aloneParent, card.group2, now);
    const std::optional<int> year = PointsYearToWrite(card.pointsYear, card.grupaDateYear);
    // Cards whose stored values already match are skipped, so only real changes are written.
    if (!StoresSameClassification(card.stored, c, card.pointsYear, year)) changed.push_back({card.cardId, c, year});
  }
  EndTransactionForFreshView(data);
  return changed;
}

int RefreshLimit(TDataModule1& data, const ConnectionParams& params, const std::vector<ChangedCard>& changed) {
  int rows = 0;
  {
    // Scoped so the BareList is destroyed before the updates begin.
    BareList read(RefreshReadSql(), params);
    rows = read.FetchAll();
  }
  Statement update(data.Db(), QStringLiteral(
      "update RGS_CARD set KIDS = ?, POINTS = ?, POINTS_DESCR = ?, KIDS_AGE = ?, ONLY_PARENT = ?, "
      "N_INVALIDS = ?, YOUNG_FAMILY = ? where CARD_ID = ?"));
  // POINTS_YEAR is written only when a year is present. The running index i binds 9 parameters for
  // this statement and 8 for the other, in placeholder order.
  Statement updateWithYear(data.Db(), QStringLiteral(
      "update RGS_CARD set KIDS = ?, POINTS = ?, POINTS_DESCR = ?, POINTS_YEAR = ?, KIDS_AGE = ?, "
      "ONLY_PARENT = ?, N_INVALIDS = ?, YOUNG_FAMILY = ? where CARD_ID = ?"));
  WriteScope scope(data, CommitKind::Full, WriteStart::AfterRetainingCommit);  // as the refresh writes
  for (const ChangedCard& card : changed) {
    Statement& write = card.year ? updateWithYear : update;
    int i = 0;
    write.Bind(i++, card.c.kids);
    write.Bind(i++, card.c.points);
    write.Bind(i++, card.c.pointsDescr);
    if (card.year) write.Bind(i++, *card.year);
    write.Bind(i++, card.c.kidsAge);
    // The flags are stored through TruthFlagFromBool, not as raw booleans.
    write.Bind(i++, TruthFlagFromBool(card.c.onlyParent));
    write.Bind(i++, card.c.invalids);
    write.Bind(i++, TruthFlagFromBool(card.c.youngFamily));
    write.Bind(i++, card.cardId);
    write.Execute();
  }
  // One commit covers every update.
  scope.Commit();
  return rows;
}
