// Loading a stored card into the card form.
#include "card/card_load.h"

#include <QLocale>
#include <QRegularExpression>

#include "card/card_stamp.h"
#include "core/clock.h"
#include "core/text_helpers.h"
#include "core/yes_no_code.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"

namespace {
// A missing date-picker date the editor keeps apart from 30.12.1899 (shown blank).
constexpr DateTimeValue kNoProtocolDate = 0.0001;

// A NULL column shows as an empty field; a stored text loses its trailing blanks, so "abc   "
// shows as "abc".
QString Text(const std::optional<QString>& stored) {
  return stored ? WithoutTrailingBlanks(*stored) : QString();
}
// A number column shown in a text field.
QString NumberText(const std::optional<int>& stored) { return stored ? QString::number(*stored) : QString(); }
// Loading stops on a NULL where every save writes a value, as reading it as a number would.
int Required(const std::optional<int>& stored, QLatin1StringView column) {
  if (!stored) throw ValidationError(QStringLiteral("Картонът няма стойност в колоната %1.").arg(column));
  return *stored;
}
// A NULL date keeps `fallback`, which some callers take from the form's current value, so a
// missing date leaves that field as it was.
DateTimeValue DateOr(const std::optional<QDateTime>& stored, DateTimeValue fallback) {
  return stored ? StoredDateValue(*stored) : fallback;
}
// A NULL amount shows as zero. Amounts use the locale's decimal sign with two decimals and no
// group separator, so 1234.5 shows as "1234.50" (or "1234,50").
QString Amount(const std::optional<double>& stored) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(stored.value_or(0.0), 'f', 2);
}

// The position a stored code selects; a code beyond the list's end selects nothing.
ListChoice Choice(const QStringList& items, int code) {
  // With three items, code 2 selects {2, third item}; code 3 or -1 selects {-1, ""}.
  if (code < 0 || code >= items.size()) return {-1, QString()};
  return {code, items.at(code)};
}
}  // namespace

// Lists the names in the order the data module returns them, so an item's position is the code
// stored for it.
QStringList CodeListItems(TDataModule1& data, const QString& column) {
  QStringList items;
  for (const CodeListEntry& entry : data.CodeListEntries(column)) items << entry.name;
  return items;
}

// Empty text gives no lines rather than one empty line. A final line break adds no extra line, so
// "a\r\nb\r\n" gives ["a","b"], and MemoText turns that back into the same text. CR, LF and CRLF
// breaks are all accepted.
QStringList MemoLines(const QString& text) {
  if (text.isEmpty()) return {};
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(lineBreak);
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Every line, including the last, ends in CRLF; no lines give an empty text.
QString MemoText(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

// A NULL cell gives 0. A date-only cell is converted as a date, any other cell as a date and time.
DateTimeValue StoredDateValue(const QVariant& cell) {
  if (cell.isNull()) return 0;
  if (cell.typeId() == QMetaType::QDate) return DateValue(cell.toDate());
  return DateTimeValueOf(cell.toDateTime());
}

// Dates that are invalid or before year 1 give nothing, and the save code stores those as NULL.
std::optional<QDate> StorableDate(DateTimeValue value) {
  const QDate date = ToQDate(value);
  if (!date.isValid() || date.year() < 1) return std::nullopt;
  return date;
}

// Reads the card's row by key and fills the form field by field. The returned state is what
// SaveCard later compares against to write history and detect conflicting saves.
RememberedCardState LoadCardForm(TDataModule1& data, int cardId, CardForm& form) {
  using namespace card_table;
  const CardSelect select;
  Statement query(data.Db(), QStringLiteral("select ") + select.List() + QStringLiteral(" from ") + kTable +
                                 QStringLiteral(" where ") + kCardId + QStringLiteral(" = ?"));
  query.Bind(0, cardId);
  query.Open();
  // No row for the key throws before the form is touched.
  if (!query.Next()) throw ValidationError(QStringLiteral("Картон с ключ %1 не съществува.").arg(cardId));
  const StoredCardRow row = select.Read(query);
  query.Close();

  form.regNum = NumberText(row.regNum);
  form.incomingNumber = Text(row.docIdTxt);
  form.registeredOn = DateOr(row.regDate, form.registeredOn);

  // A NULL group, subgroup, status or hard-life flag throws here. The fields assigned above have
  // already changed by then.
  form.group = Choice(CodeListItems(data, QStringLiteral("GROUP1")), Required(row.grupa, kGrupa));
  form.groupDate = DateOr(row.grupaDate, form.groupDate);
  form.subGroup = Choice(CodeListItems(data, QStringLiteral("GROUP2")), Required(row.group2, kGroup2));
  form.state = Choice(CodeListItems(data, QStringLiteral("STATUS")), Required(row.status, kStatus));
  form.gotHousing = Text(row.gotHouse);
  form.protocolNumber = Text(row.protId);
  // A missing protocol date uses the marker kept apart from blank; a missing declaration date uses
  // 0.
  form.protocolDate = DateOr(row.protDate, kNoProtocolDate);
  form.declarationNumber = Text(row.lastDekId);
  form.declarationDate = DateOr(row.lastDekDate, 0);
  // A NULL code selects position 0, the list's first item, when the list has one.
  form.registeredFor = Choice(CodeListItems(data, QStringLiteral("KARTFOR")), row.kart.value_or(0));
  form.hardLife = Required(row.hardLife, kHardLife) != 0;
  // A NULL flag loads as "no".
  form.aloneParent = row.aloneParent && YesNoCodeIsYes(*row.aloneParent);
  form.yearsWithoutDeclaration = NumberText(row.yearsNoDeclr);

  form.pointsYear = NumberText(row.pointsYear);
  form.points = NumberText(row.points);
  form.pointsDescription = Text(row.pointsDescr);

  // A card without an address date shows today's date.
  form.addressDate = DateOr(row.adressDate, DateValue(Clock::Now().date()));
  form.address = Text(row.adress);
  form.dwelling = Choice(CodeListItems(data, QStringLiteral("LDATA")), row.lData.value_or(0));
  form.livingConditions = Text(row.lConditions);
  form.dwellingReason = Choice(CodeListItems(data, QStringLiteral("LREASON")), row.lReason.value_or(0));
  form.reasonComment = Text(row.reasonComment);
  form.checkDate = DateOr(row.checkDate, 0);
  form.checkedBy = Text(row.checkName);

  form.income = Amount(row.income);
  form.incomeHalfYear = Amount(row.incomeHalfYear);
  form.incomePerPerson = Amount(row.incomePerPerson);
  form.assets = Text(row.assets);
  form.deals = Text(row.deals);
  form.hasFirm = Text(row.hasFirm);

  // Memos keep their lines as stored, trailing blanks included.
  form.notes = MemoLines(row.notes.value_or(QString()));
  form.systemNotes = MemoLines(row.sysNotes.value_or(QString()));

  form.placementOrder = Text(row.nastZap);
  form.placementOrderDate = DateOr(row.nastZapDate, 0);
  form.placementDwellingKind = Choice(CodeListItems(data, QStringLiteral("NAST_VID_APART")), row.nastVidApart.value_or(0));
  form.placementAddress = Text(row.nastApartAdres);
  form.placementTerm = Choice(CodeListItems(data, QStringLiteral("NAST_TERM")), row.nastTerm.value_or(0));
  form.wantsToBuy = Text(row.nastBuy);
  form.placementEndOrder = Text(row.nasZapOut);
  form.placementHistory = MemoLines(row.nastZapHistory.value_or(QString()));

  // The stamp read here is compared by SaveCard with a fresh one. A difference means another
  // workstation saved the card in between.
  return {form.declarationNumber, form.declarationDate, form.group.position, form.groupDate, form.state.position,
          ReadCardStamp(data, cardId), form};
}
