// The stamp holds every stored cell, so columns added to the tables later are covered too.
#include "card/card_stamp.h"

#include <QSet>

#include "data/card_table.h"
#include "data/data_module.h"
#include "data/person_table.h"

const char* const kCardChangedElsewhere =
    "Картонът е променен от друг потребител, след като е зареден. Заредете го отново "
    "(бутон „Зареждане“) и повторете промените.";

namespace {
// Recomputed from the members by every classification; a ranking run elsewhere may change
// them without touching what the clerk edits.
const QSet<QString> kRecomputedColumns = {
    QString(card_table::kPoints),     QString(card_table::kPointsDescr), QString(card_table::kKidsAge),
    QString(card_table::kOnlyParent), QString(card_table::kNInvalids),   QString(card_table::kYoungFamily)};

void AppendRow(const NamedCells& row, QVariantList& stamp, const QSet<QString>& skipped) {
  for (const NamedCell& cell : row)
    if (!skipped.contains(cell.column)) stamp << cell.value;
  stamp << QStringLiteral("|");  // keeps rows apart
}
}  // namespace

QVariantList ReadCardStamp(TDataModule1& data, int cardId) {
  QVariantList stamp;
  if (const NamedCells card = ReadWholeCardRow(data.Db(), cardId); !card.empty())
    AppendRow(card, stamp, kRecomputedColumns);
  for (const NamedCells& member : ReadWholeMemberRows(data.Db(), cardId)) AppendRow(member, stamp, {});
  return stamp;
}
