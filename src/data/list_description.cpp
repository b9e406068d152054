/*
 * Renders a list description into the statement shown to the clerk. ReadingStatement joins the
 * fixed select, ReadingCondition and ReadingOrder on three lines. Each filter becomes ReadingBody
 * wrapped by ReadingFilter in its spelling's "and" prefix. Values are written by ReadingValue, and
 * BoundValue turns the same values into bound parameters.
 */
#include "data/list_description.h"

#include <QStringList>

#include "data/card_table.h"
#include "data/list_statements.h"
#include "data/person_table.h"
#include "data/sql_quote.h"

namespace {

// Equal, and any test with no operator of its own, reads "=". Contains, Within and OutsideOrNone
// are written whole by ReadingBody.
QString OperatorText(ListFilter::Test test) {
  switch (test) {
    case ListFilter::Test::NotEqual:
      return QStringLiteral("<>");
    case ListFilter::Test::AtLeast:
      return QStringLiteral(">=");
    case ListFilter::Test::AtMost:
      return QStringLiteral("<=");
    default:
      return QStringLiteral("=");
  }
}

// The pattern that finds `part` as the shown statement writes it: a "%" or "_" the clerk typed
// is escaped, and only then is the escape character named, so ordinary searches read as they
// always have.
QString ReadingPattern(const QString& part) {
  // Without "%" or "_" no escaping is needed, so a backslash stands as itself and no ESCAPE clause
  // is written.
  if (!part.contains(u'%') && !part.contains(u'_')) return QuoteSqlText(u'%' + part + u'%');
  // For example "50%" becomes '%50\%%' ESCAPE '\'.
  return QuoteSqlText(ContainingPattern(part)) + QStringLiteral(" ESCAPE '\\'");
}

QString ReadingBody(const ListFilter& f) {
  const QString column = f.ComparedColumn();
  switch (f.test) {
    case ListFilter::Test::Contains:
      return column + QStringLiteral(" LIKE ") + ReadingPattern(std::get<QString>(f.value));
    case ListFilter::Test::Within:
      // Reads, for example, "((C.X >= 1)and (C.X <= 5))", spaces kept as the clerk has always seen
      // them.
      return QStringLiteral("((") + column + QStringLiteral(" >= ") + ReadingValue(f.value) + QStringLiteral(")and (") +
             column + QStringLiteral(" <= ") + ReadingValue(f.upTo) + QStringLiteral("))");
    case ListFilter::Test::OutsideOrNone:
      // A missing value passes too, spelled out by the "is NULL" term.
      return QStringLiteral("( ") + column + QStringLiteral(" <= ") + ReadingValue(f.value) + QStringLiteral(")or (") +
             column + QStringLiteral(" >= ") + ReadingValue(f.upTo) + QStringLiteral(") or (") + column +
             QStringLiteral(" is NULL) ");
    default: {
      // Only ValueTouchesOperator drops the blank after the operator: "C.FAMILY_MEMBER_COUNT
      // <=12".
      const QString blank = f.spelling == ListFilter::Spelling::ValueTouchesOperator ? QString() : QStringLiteral(" ");
      return column + u' ' + OperatorText(f.test) + blank + ReadingValue(f.value);
    }
  }
}

// Every filter begins with "and", so the condition follows the fixed select's own where-clause.
QString ReadingFilter(const ListFilter& f) {
  const QString body = ReadingBody(f);
  switch (f.spelling) {
    case ListFilter::Spelling::InBrackets:
      return QStringLiteral("and (") + body + u')';
    case ListFilter::Spelling::Hugged:
      return QStringLiteral("and(") + body + u')';
    case ListFilter::Spelling::HuggedAfterBlank:
      return QStringLiteral("and( ") + body + u')';
    default:
      return QStringLiteral("and ") + body;
  }
}

}  // namespace

// The prefixes match the aliases C for the card and P for its holder.
QString ListColumn::Qualified() const { return (table == Table::Card ? QStringLiteral("C.") : QStringLiteral("P.")) + name; }

QString ListFilter::ComparedColumn() const {
  const QString qualified = column.Qualified();
  switch (form) {
    case ListFilter::Form::AsStored:
      return qualified;
    case ListFilter::Form::Capitals:
      return QStringLiteral("upper(") + qualified + u')';
    case ListFilter::Form::BlobTextCapitals:
      return QStringLiteral("upper(cast(") + qualified + QStringLiteral(" as blob sub_type text character set WIN1251))");
  }
  // Reached only for a form value outside the enum.
  return qualified;
}

QString ContainingPattern(const QString& part) {
  QString escaped = part;
  // The backslash is doubled first; otherwise the backslashes added before "%" and "_" would be
  // doubled too. For example "a_b" gives "%a\_b%".
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  return u'%' + escaped + u'%';
}

QVariant BoundValue(const ListFilterValue& value) {
  // A decimal is bound as a double from its text, so "150.50" binds as 150.5.
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const ListDecimal* decimal = std::get_if<ListDecimal>(&value)) return decimal->Value();
  if (const QString* text = std::get_if<QString>(&value)) return *text;
  return std::get<QDate>(value);
}

QString ReadingValue(const ListFilterValue& value) {
  if (const int* number = std::get_if<int>(&value)) return QString::number(*number);
  if (const ListDecimal* decimal = std::get_if<ListDecimal>(&value)) return decimal->text;
  if (const QString* text = std::get_if<QString>(&value)) return QuoteSqlText(*text);
  return QuoteSqlDate(std::get<QDate>(value));
}

ListOrder ListOrder::ByRegNum() { return {{ListOrderTerm::Card(card_table::kRegNum)}, false}; }

ListOrder ListOrder::ByRegNumAtStart() { return {{ListOrderTerm::Card(card_table::kRegNum)}, true}; }

bool ListOrder::IsByRegNumAlone() const { return terms.size() == 1 && terms[0] == ListOrderTerm::Card(card_table::kRegNum); }

QString ReadingCondition(const ListCondition& condition) {
  QString text;
  // The holders-only rule comes before the filters, so it opens the condition line.
  if (condition.namesHoldersOnly) text = QStringLiteral("and P.") + person_table::kPersonType + QStringLiteral(" = 0 ");
  for (const ListFilter& filter : condition.filters) text += ReadingFilter(filter);
  return text;
}

QString ReadingOrder(const ListOrder& order) {
  // This spelling is written the same whatever the terms hold.
  if (order.spelledAsAtStart) return QStringLiteral(" order by Reg_Num");
  if (order.terms.empty()) return {};
  QStringList rest;
  for (const ListOrderTerm& term : order.terms)
    rest << QString(term.column.name) + (term.descending ? QStringLiteral(" DESC") : QString());
  const QString first = rest.takeFirst();
  // The first term follows "order by", and the rest are joined after ", " by commas alone.
  return QStringLiteral("order by ") + first + (rest.isEmpty() ? QString() : QStringLiteral(", ") + rest.join(u','));
}

QString ReadingStatement(const ListDescription& list) {
  return list_statements::BaseStatement() + u'\n' + ReadingCondition(list.condition) + u'\n' + ReadingOrder(list.order);
}
