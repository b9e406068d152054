// Builds the list's condition and the result tab's caption from the ticked criteria: each
// criterion a filter on a column of the card or its holder, every value checked here and bound
// when the list runs.
#include "search/search_condition.h"

#include <climits>
#include <optional>

#include "data/card_table.h"
#include "data/person_table.h"
#include "data/sql_quote.h"

namespace {

// A whole number ≥ 0 that the program's integers hold.
std::optional<int> WholeNumber(const QString& text) {
  const std::optional<QString> literal = SqlIntegerLiteral(text);
  if (!literal) return std::nullopt;
  const qint64 value = literal->toLongLong();
  if (value < 0 || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// A number ≥ 0, kept as typed. Numbers are read with "." as the decimal separator, the
// program's number format, whatever the desktop's settings say: the same text then means
// the same number on every workstation.
std::optional<ListDecimal> NonNegativeNumber(const QString& text) {
  const std::optional<QString> literal = SqlDecimalLiteral(text);
  if (!literal) return std::nullopt;
  bool ok = false;
  const double value = literal->toDouble(&ok);  // QString::toDouble always reads "."
  if (!ok || value < 0) return std::nullopt;
  return ListDecimal{*literal};
}

using Test = ListFilter::Test;
using Form = ListFilter::Form;
using Spelling = ListFilter::Spelling;

ListColumn Card(QLatin1StringView column) { return ListColumn::Card(column); }
ListColumn Holder(QLatin1StringView column) { return ListColumn::Holder(column); }

ListFilter Compare(ListColumn column, Test test, ListFilterValue value, Spelling spelling = Spelling::Plain) {
  ListFilter filter = ListFilter::Compare(column, test, std::move(value));
  filter.spelling = spelling;
  return filter;
}

// The column's text holds `part` as typed: a "%" or "_" matches itself.
ListFilter Containing(ListColumn column, const QString& part, Form form, Spelling spelling) {
  ListFilter filter = ListFilter::Compare(column, Test::Contains, part);
  filter.form = form;
  filter.spelling = spelling;
  return filter;
}

ListFilter Dates(ListColumn column, Test test, const QDate& from, const QDate& to, Spelling spelling) {
  ListFilter filter = ListFilter::Compare(column, test, from);
  filter.upTo = to;
  filter.spelling = spelling;
  return filter;
}

QString Label(const char* utf8) { return QString::fromUtf8(utf8).trimmed(); }

class ConditionBuilder {
 public:
  explicit ConditionBuilder(const CodeOfName& codeOf) : codeOf_(codeOf) {
    outcome_.tabCaption = QStringLiteral("Търсене");
  }

  void NameHoldersOnly() { outcome_.condition.namesHoldersOnly = true; }

  void Add(ListFilter filter, const QString& description) {
    outcome_.condition.filters.push_back(std::move(filter));
    outcome_.tabCaption += (outcome_.anyFragment ? u',' : u':') + description;
    outcome_.anyFragment = true;
  }

  // A code-list criterion: the chosen entry's code; the description is its name cut to `cut`.
  void AddList(const QString& name, const QString& list, ListColumn column, int cut, const char* label) {
    if (name.trimmed().isEmpty())
      throw SearchCriterionError(QStringLiteral("Изберете стойност за критерия „%1“.").arg(Label(label)));
    Add(Compare(column, Test::Equal, codeOf_(list, name)), name.left(cut));
  }

  SearchOutcome Result() const { return outcome_; }

 private:
  const CodeOfName& codeOf_;
  SearchOutcome outcome_;
};

void RequireDates(const QDate& from, const QDate& to, const char* label) {
  if (!from.isValid() || !to.isValid())
    throw SearchCriterionError(QStringLiteral("Изберете дати за критерия „%1“.").arg(Label(label)));
}

}  // namespace

SearchOutcome BuildSearch(const SearchCriteria& c, const CodeOfName& codeOf) {
  namespace card = card_table;
  namespace person = person_table;
  ConditionBuilder b(codeOf);

  // Name and EGN searches leave the holders-only rule unnamed; the fixed select keeps to
  // holders either way, so the condition reads as it always has.
  if (!c.Ticked(SearchBox::Name) && !c.Ticked(SearchBox::Egn)) b.NameHoldersOnly();

  if (c.Ticked(SearchBox::Number)) {
    if (const auto number = WholeNumber(c.sRegNum)) b.Add(Compare(Card(card::kRegNum), Test::Equal, *number), c.sRegNum);
    const QString incoming = c.sVhNom.trimmed();
    if (!incoming.isEmpty()) {
      const QString upper = incoming.toUpper();
      b.Add(Containing(Card(card::kDocIdTxt), upper, Form::AsStored, Spelling::Plain), upper);
    }
  }
  if (c.Ticked(SearchBox::Name)) {
    const QString upper = c.sName.toUpper();
    b.Add(Containing(Holder(person::kName), upper, Form::Capitals, Spelling::HuggedAfterBlank), upper);
  }
  if (c.Ticked(SearchBox::Egn)) b.Add(Containing(Holder(person::kEgn), c.sEGN, Form::AsStored, Spelling::Plain), c.sEGN);
  if (c.Ticked(SearchBox::Kids)) {
    if (const auto n = WholeNumber(c.sMemFrom))
      // kept spelling ("oт" with a Latin "o"): docs/GLOSSARY.md
      b.Add(Compare(Card(card::kKids), Test::AtLeast, *n), QStringLiteral("деца oт ") + c.sMemFrom);
    if (const auto n = WholeNumber(c.sMemTo))
      b.Add(Compare(Card(card::kKids), Test::AtMost, *n), QStringLiteral("деца до ") + c.sMemTo);
  }
  if (c.Ticked(SearchBox::RegDate)) {
    RequireDates(c.sDateFrom, c.sDateTo, "По дата на регистриране");
    b.Add(Dates(Card(card::kRegDate), Test::Within, c.sDateFrom, c.sDateTo, Spelling::Plain), QStringLiteral("по дата"));
  }
  if (c.Ticked(SearchBox::Group)) b.AddList(c.sGroup, QStringLiteral("GROUP1"), Card(card::kGrupa), 30, "По група:");
  if (c.Ticked(SearchBox::Dwelling)) b.AddList(c.sLData, QStringLiteral("LDATA"), Card(card::kLData), 24, "По вид жилище:");
  if (c.Ticked(SearchBox::State)) b.AddList(c.sStatus, QStringLiteral("STATUS"), Card(card::kStatus), 24, "По състояние:");
  if (c.Ticked(SearchBox::NoDeclaration)) {
    RequireDates(c.dFrom, c.dTo, "Без деклар.");
    b.Add(Dates(Card(card::kLastDekDate), Test::OutsideOrNone, c.dFrom, c.dTo, Spelling::Hugged),
          QStringLiteral("Картони без подадена декларация"));
  }
  if (c.Ticked(SearchBox::DwellingReason))
    b.AddList(c.sLReason, QStringLiteral("LREASON"), Card(card::kLReason), 16, "По основание за обитаване:");
  if (c.Ticked(SearchBox::SocialGroup))
    b.AddList(c.sSocGrupa, QStringLiteral("SOCGRUPA"), Holder(person::kSocGroup), 24, "По социална група:");
  if (c.Ticked(SearchBox::Notes)) {
    const QString upper = c.sNotes.toUpper();
    // The notes are a binary blob, and upper() leaves the Cyrillic letters of a binary blob as
    // they are: read as windows-1251 text, they compare without regard to case.
    b.Add(Containing(Card(card::kNotes), upper, Form::BlobTextCapitals, Spelling::InBrackets), upper);
  }
  if (c.Ticked(SearchBox::FamilySize)) {
    if (const auto n = WholeNumber(c.sMemNumbFrom))
      b.Add(Compare(Card(card::kFamilyMemberCount), Test::AtLeast, *n),
            QStringLiteral("членове на сем. от ") + c.sMemNumbFrom);
    if (const auto n = WholeNumber(c.sMemNumbTo))
      b.Add(Compare(Card(card::kFamilyMemberCount), Test::AtMost, *n, Spelling::ValueTouchesOperator),
            QStringLiteral("членове на сем. до ") + c.sMemNumbTo);
  }
  if (c.Ticked(SearchBox::PlacedIn))
    b.AddList(c.sNastVidApart, QStringLiteral("NAST_VID_APART"), Card(card::kNastVidApart), 24, "По настанен в жил:");
  if (c.Ticked(SearchBox::PlacementOrder) && WholeNumber(c.sNastZap)) {
    // The order's number is matched as written ("007" stays "007"), without blanks or sign.
    QString digits = c.sNastZap.trimmed();
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) digits.remove(0, 1);
    b.Add(Containing(Card(card::kNastZap), digits, Form::AsStored, Spelling::InBrackets), c.sNastZap);
  }
  if (c.Ticked(SearchBox::WantsToBuy)) {
    const QString upper = c.sNastBuy.toUpper();
    b.Add(Containing(Card(card::kNastBuy), upper, Form::Capitals, Spelling::InBrackets), upper);
  }
  if (c.Ticked(SearchBox::HasFirm)) {
    const QString upper = c.sHasFirm.toUpper();
    b.Add(Containing(Card(card::kHasFirm), upper, Form::Capitals, Spelling::InBrackets), upper);
  }
  if (c.Ticked(SearchBox::Telk)) {
    const QString upper = c.sTelkNum.toUpper();
    b.Add(Containing(Holder(person::kTelkNum), upper, Form::Capitals, Spelling::InBrackets), upper);
  }
  if (c.Ticked(SearchBox::IncomePerPerson)) {
    if (const auto n = NonNegativeNumber(c.sIncFrom))
      b.Add(Compare(Card(card::kIncomePerPerson), Test::AtLeast, *n),
            QStringLiteral("дох. за член на сем. от ") + c.sIncFrom + QStringLiteral(" €"));
    if (const auto n = NonNegativeNumber(c.sIncTo))
      b.Add(Compare(Card(card::kIncomePerPerson), Test::AtMost, *n),
            // kept spelling: docs/GLOSSARY.md
            QStringLiteral("дох. за член на ме. до ") + c.sIncTo + QStringLiteral(" €"));
  }
  if (c.Ticked(SearchBox::KidsOver18)) {
    if (const auto n = WholeNumber(c.sAgeOverFrom))
      b.Add(Compare(Card(card::kKidsOver18), Test::AtLeast, *n), QStringLiteral("деца над 18г. от ") + c.sAgeOverFrom);
    if (const auto n = WholeNumber(c.sAgeOverTo))
      b.Add(Compare(Card(card::kKidsOver18), Test::AtMost, *n), QStringLiteral("деца над 18г. до ") + c.sAgeOverTo);
  }
  return b.Result();
}
