// What the register list shows, as a value: which cards (the filters on a card's columns and its
// holder's), in which order, and whether the list names the holders-only rule in its condition.
// The statements the list runs are rendered from it with every value bound
// (data/list_statements.h); the statement a search shows the clerk is rendered from it with the
// values quoted for reading (ReadingStatement below). Columns are named by their table's home.
#pragma once

#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QVariant>
#include <variant>
#include <vector>

// A column of the list's statement: of the card (C) or of its holder's row (P).
struct ListColumn {
  enum class Table { Card, Holder };
  Table table = Table::Card;
  QLatin1StringView name;

  static ListColumn Card(QLatin1StringView name) { return {Table::Card, name}; }
  static ListColumn Holder(QLatin1StringView name) { return {Table::Holder, name}; }
  // "C.NAME" or "P.NAME".
  QString Qualified() const;
  bool operator==(const ListColumn& other) const = default;
};

// A number as the clerk typed it ("150.50", ".5"): compared as a floating-point number, shown as
// typed.
struct ListDecimal {
  QString text;
  double Value() const { return text.toDouble(); }  // read with ".", whatever the desktop says
  bool operator==(const ListDecimal& other) const = default;
};

// A value a filter compares with: a whole number, a decimal, a text, a date.
using ListFilterValue = std::variant<int, ListDecimal, QString, QDate>;

// The value as the statement binds it.
QVariant BoundValue(const ListFilterValue& value);
// The value as the statement shown to the clerk writes it (the one quoting function).
QString ReadingValue(const ListFilterValue& value);

// One condition every card of the list meets.
struct ListFilter {
  enum class Test {
    Equal,          // column = value
    NotEqual,       // column <> value
    AtLeast,        // column >= value
    AtMost,         // column <= value
    Contains,       // the column's text holds the value's text; "%" and "_" match themselves
    Within,         // value <= column <= upTo
    OutsideOrNone,  // column <= value, or column >= upTo, or no value at all
  };
  // What is compared of the column: the column itself, its text in capitals (the value is then
  // in capitals too), or a binary blob's text read as windows-1251 in capitals, whose Cyrillic
  // letters upper() leaves alone otherwise.
  enum class Form { AsStored, Capitals, BlobTextCapitals };
  // How the statement shown to the clerk has always written the filter; the statement that
  // runs is written one way for all.
  enum class Spelling {
    Plain,                 // "and C.KIDS >= 2"
    InBrackets,            // "and (upper(C.NAST_BUY) LIKE '%ДА%')"
    Hugged,                // "and(( C.LASTDEK_DATE <= '05.03.2024')or ... )"
    HuggedAfterBlank,      // "and( upper(P.NAME) LIKE '%ОВА%')"
    ValueTouchesOperator,  // "and C.FAMILY_MEMBER_COUNT <=12"
  };

  ListColumn column;
  Test test = Test::Equal;
  ListFilterValue value;
  ListFilterValue upTo;  // Within and OutsideOrNone only
  Form form = Form::AsStored;
  Spelling spelling = Spelling::Plain;

  static ListFilter Compare(ListColumn column, Test test, ListFilterValue value) {
    ListFilter filter;
    filter.column = column;
    filter.test = test;
    filter.value = std::move(value);
    return filter;
  }
  // The column in the filter's form: "C.KIDS", "upper(P.NAME)", ...
  QString ComparedColumn() const;
  bool operator==(const ListFilter& other) const = default;
};

// `part` with every backslash, "%" and "_" escaped by a backslash, between two "%": a LIKE
// pattern with a backslash as its ESCAPE that finds the texts holding `part` as it stands.
QString ContainingPattern(const QString& part);

// The cards of the list: every filter holds. The list's rows are always the cards' holders
// (the fixed select keeps to them); `namesHoldersOnly` writes that rule into the condition
// too, as the whole register and most searches always have.
struct ListCondition {
  bool namesHoldersOnly = false;
  std::vector<ListFilter> filters;

  // The holders of every card, with no filter.
  static ListCondition AllHolders() { return {true, {}}; }
  ListCondition With(ListFilter filter) const {
    ListCondition more = *this;
    more.filters.push_back(std::move(filter));
    return more;
  }
  bool operator==(const ListCondition& other) const = default;
};

// One key of the order.
struct ListOrderTerm {
  ListColumn column;
  bool descending = false;

  static ListOrderTerm Card(QLatin1StringView column, bool descending = false) {
    return {ListColumn::Card(column), descending};
  }
  bool operator==(const ListOrderTerm& other) const = default;
};

// The list's order: terms in turn; none leaves the order to the engine. A list ordered by
// anything but the registration number alone also takes that number as its last term when it
// runs, so that cards ranked alike keep one order.
struct ListOrder {
  std::vector<ListOrderTerm> terms;
  // The order the program opens the register in at its start has always read
  // " order by Reg_Num" in the statement a search copies; it is kept so.
  bool spelledAsAtStart = false;

  static ListOrder ByRegNum();
  static ListOrder ByRegNumAtStart();
  bool IsByRegNumAlone() const;
  bool operator==(const ListOrder& other) const = default;
};

struct ListDescription {
  ListCondition condition;
  ListOrder order;
  bool operator==(const ListDescription& other) const = default;
};

// The statement as the clerk reads it (the search puts it on the clipboard): the fixed select,
// the condition and the order on three lines, values quoted. Never run.
QString ReadingStatement(const ListDescription& list);
// Its second and third lines.
QString ReadingCondition(const ListCondition& condition);
QString ReadingOrder(const ListOrder& order);
