#include "data/list_statements.h"

#include <QStringList>

#include "data/card_table.h"
#include "data/person_table.h"

namespace {

// The fields every statement but the keys' selects, and the tables with their join: the rows
// are the holders of the cards.
QString SelectList() {
  return QStringLiteral(
    "CARD_ID,KIDS,REG_NUM, REGDATE, GROUP1, GROUP2, GRUPA,GRUPA_DATE,STATUS,ADRESS,ADRESS_DATE,HARD_LIFE, "
    "C.NOTES, N_INVALIDS, DOC_IDTXT,LASTDEK_ID,LASTDEK_DATE,PROT_ID,PROT_DATE, POINTS_YEAR,POINTS,POINTS_DESCR,"
    "CLASSINFO,ONLY_PARENT, YOUNG_FAMILY, KIDS_AGE, PERSON_ID,NAME,EGN,INV_PROC,INV_DATE,TELK_NUM,SYS_NOTES");
}
QString TablesAndJoin() {
  return QStringLiteral(" from RGS_CARD C,RGS_PERSON  P where C.CARD_ID=P.CARD_ID and P.PERSON_TYPE = 0");
}

// The whole register walked along the number's index (the schema's index names).
QString NumberIndexPlan() { return QStringLiteral("\nPLAN JOIN (C ORDER RGS_CARD_IDX1, P INDEX (FK_RGS_PERSON))"); }

// Longest pattern a search compares with: a text the clerk types is never cut to the
// column's width, where a longer one would only find nothing.
QString PatternParameter() { return QStringLiteral("cast(? as varchar(32765))"); }

// " and <test>" for each filter, its values added to `values`.
QString Where(const ListCondition& condition, std::vector<QVariant>& values) {
  QString text;
  for (const ListFilter& f : condition.filters) {
    const QString column = f.ComparedColumn();
    text += QStringLiteral("\nand ");
    switch (f.test) {
      case ListFilter::Test::Equal:
        text += column + QStringLiteral(" = ?");
        break;
      case ListFilter::Test::NotEqual:
        text += column + QStringLiteral(" <> ?");
        break;
      case ListFilter::Test::AtLeast:
        text += column + QStringLiteral(" >= ?");
        break;
      case ListFilter::Test::AtMost:
        text += column + QStringLiteral(" <= ?");
        break;
      case ListFilter::Test::Contains:
        text += column + QStringLiteral(" like ") + PatternParameter() + QStringLiteral(" escape '\\'");
        values.push_back(ContainingPattern(std::get<QString>(f.value)));
        continue;
      case ListFilter::Test::Within:
        text += column + QStringLiteral(" >= ? and ") + column + QStringLiteral(" <= ?");
        values.push_back(BoundValue(f.value));
        values.push_back(BoundValue(f.upTo));
        continue;
      case ListFilter::Test::OutsideOrNone:
        text += u'(' + column + QStringLiteral(" <= ? or ") + column + QStringLiteral(" >= ? or ") + column +
                QStringLiteral(" is null)");
        values.push_back(BoundValue(f.value));
        values.push_back(BoundValue(f.upTo));
        continue;
    }
    values.push_back(BoundValue(f.value));
  }
  return text;
}

// The order with the registration number as the last term: cards the order ranks alike (the
// ranking's equal criteria) come in number order, where the engine's sort would leave them to
// chance and change with the width of the sorted rows.
QString OrderBy(const ListOrder& order) {
  if (order.terms.empty()) return {};
  QStringList terms;
  bool hasRegNum = false;
  for (const ListOrderTerm& term : order.terms) {
    terms << term.column.Qualified() + (term.descending ? QStringLiteral(" desc") : QString());
    hasRegNum = hasRegNum || term.column == ListColumn::Card(card_table::kRegNum);
  }
  if (!hasRegNum) terms << ListColumn::Card(card_table::kRegNum).Qualified();
  return QStringLiteral("\norder by ") + terms.join(QStringLiteral(", "));
}

ListStatement Select(const QString& fields, const ListDescription& list, const QString& plan, bool ordered) {
  ListStatement statement;
  statement.sql = QStringLiteral("select ") + fields + TablesAndJoin() + Where(list.condition, statement.values) + plan +
                  (ordered ? OrderBy(list.order) : QString());
  return statement;
}

}  // namespace

namespace list_statements {

const QString& BaseStatement() {
  static const QString base = QStringLiteral("select ") + SelectList() + TablesAndJoin();
  return base;
}

bool WalksNumberIndex(const ListDescription& list) {
  return list.order.IsByRegNumAlone() && list.condition.filters.empty();
}

ListStatement Keys(const ListDescription& list, bool withPlan) {
  const QString keys = QStringLiteral("C.") + card_table::kCardId + QStringLiteral(", C.") + card_table::kRegNum;
  return Select(keys, list, withPlan && WalksNumberIndex(list) ? NumberIndexPlan() : QString(), true);
}

ListStatement Block(const ListDescription& list, int keys) {
  ListStatement statement = Select(SelectList(), list, {}, false);
  // The holder's key is the card's; asked of the person table, the engine looks the block's
  // people up by their index instead of reading every person.
  QStringList marks;
  for (int i = 0; i < keys; ++i) marks << QStringLiteral("?");
  statement.sql += QStringLiteral("\nand P.") + person_table::kCardId + QStringLiteral(" in (") + marks.join(u',') + u')';
  return statement;
}

ListStatement Walk(const ListDescription& list) { return Select(SelectList(), list, NumberIndexPlan(), true); }

ListStatement Whole(const ListDescription& list) { return Select(SelectList(), list, {}, true); }

ListStatement Reread(const ListDescription& list) {
  ListStatement statement = Select(SelectList(), list, {}, false);
  statement.sql += QStringLiteral("\nand C.") + card_table::kCardId + QStringLiteral(" = ?");
  return statement;
}

}  // namespace list_statements
