// The household members of a card without any widget: roles, counts, role and duplicate
// rules, the member commands and reading a card's stored members.
#include "card/members.h"

#include <QDateTime>
#include <algorithm>

#include "core/clock.h"
#include "core/egn_rules.h"
#include "core/text_helpers.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"

namespace {
// A role's position in PersonTypeText's array is its stored code: holder 0, husband 1, wife 2,
// child 3, other 4, expected child 5.
const QString kHolder = QStringLiteral("Титуляр");
const QString kHusband = QStringLiteral("Съпруг");
const QString kWife = QStringLiteral("Съпруга");
const QString kChild = QStringLiteral("Дете");
const QString kOther = QStringLiteral("Друг");
const QString kExpectedChild = QStringLiteral("Дете на път");

const QString kAddCaption = QStringLiteral("Грешка при добавяне");
// kept spelling: docs/GLOSSARY.md
const QString kModifyCaption = QStringLiteral("Грешка при промяна данни за лице");
const QString kRemoveCaption = QStringLiteral("Грешка при премахването");

// A position outside 0 to kMemberPanelRoles - 1, such as -1 for no selection, yields an empty
// type, which the add and modify commands refuse as a missing type.
QString SelectedType(const MemberPanelValues& panel) {
  if (panel.typePosition < 0 || panel.typePosition >= kMemberPanelRoles) return {};
  return PersonTypeText(panel.typePosition);
}

// A refused result keeps the rows unchanged and returns the panel so the window can show it again
// with the message.
MemberCommandResult Refused(const std::vector<MemberRow>& rows, const MemberPanelValues& panel, const QString& message,
                            const QString& caption) {
  return {false, rows, panel, message, caption};
}

// FindMemberRow gives a 1-based row or 0, so a match on the row being written is no duplicate: row
// 2 holding the EGN while row 2 is written gives false, while -1 from AddMember makes any match a
// duplicate.
bool IsDuplicate(const MemberCardContext& context, const QString& egn, const std::vector<MemberRow>& rows, int row) {
  if (context.data) return IsDuplicateEGN(*context.data, egn, rows, row, context.cardId);
  // Without a register only the grid can be asked.
  const int found = FindMemberRow(rows, egn, kColEgn);
  return found != 0 && found != row;
}
}  // namespace

QString PersonTypeText(int code) {
  static const QString names[kMemberRoleCount] = {kHolder, kHusband, kWife, kChild, kOther, kExpectedChild};
  return code >= 0 && code < kMemberRoleCount ? names[code] : QString();
}

// A name that matches no role, including an empty one, gives 0, the holder's code.
int PersonTypeCode(const QString& name) {
  for (int code = 0; code < kMemberRoleCount; ++code)
    if (PersonTypeText(code) == name) return code;
  return 0;
}

int CountMembers(const std::vector<MemberRow>& rows) { return static_cast<int>(rows.size()); }

// An expected child counts whatever its EGN holds; a child counts only when EGNIsUnder18 says so.
int CountKidsUnder18(const std::vector<MemberRow>& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const MemberRow& r) {
    return (r.type == kChild && EGNIsUnder18(r.egn)) || r.type == kExpectedChild;
  }));
}

// Only the child role is counted here; an expected child never is.
int CountKidsOver18(const std::vector<MemberRow>& rows) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const MemberRow& r) { return r.type == kChild && EGNIsAdult(r.egn); }));
}

// The column constants map grid columns to MemberRow fields; an unknown column reads as empty here
// and is ignored by SetMemberCell.
QString MemberCell(const MemberRow& row, int column) {
  switch (column) {
    case kColType: return row.type;
    case kColName: return row.name;
    case kColEgn: return row.egn;
    case kColSocGroup: return row.socGroup;
    case kColNotes: return row.notes;
    case kColPercent: return row.percent;
    case kColValidUntil: return row.validUntil;
    case kColTelk: return row.telk;
    default: return {};
  }
}

void SetMemberCell(MemberRow& row, int column, const QString& text) {
  switch (column) {
    case kColType: row.type = text; break;
    case kColName: row.name = text; break;
    case kColEgn: row.egn = text; break;
    case kColSocGroup: row.socGroup = text; break;
    case kColNotes: row.notes = text; break;
    case kColPercent: row.percent = text; break;
    case kColValidUntil: row.validUntil = text; break;
    case kColTelk: row.telk = text; break;
    default: break;
  }
}

// Searches from the last row back, so the result is the 1-based position of the last match, 0 when
// none: for roles holder, child, child a search for the child role gives 3.
int FindMemberRow(const std::vector<MemberRow>& rows, const QString& text, int column) {
  for (int i = static_cast<int>(rows.size()); i >= 1; --i)
    if (MemberCell(rows[i - 1], column) == text) return i;
  return 0;
}

// Editing row 1 must keep the holder role. Otherwise a holder is allowed only when none exists,
// and a husband or wife only when no spouse exists or the one spouse is the row being edited: with
// holder and wife, changing row 2 to husband passes, while adding a husband fails.
bool PersonTypeAllowed(const QString& type, bool isModify, const std::vector<MemberRow>& rows, int selectedRow) {
  if (isModify && selectedRow == 1) return type == kHolder;
  if (type == kHolder && FindMemberRow(rows, kHolder, kColType) != 0) return false;
  if (type == kHusband || type == kWife) {
    const int a = FindMemberRow(rows, kHusband, kColType);
    const int b = FindMemberRow(rows, kWife, kColType);
    if (a != 0 || b != 0) {
      if (!isModify || (a != 0 && a != selectedRow) || (b != 0 && b != selectedRow)) return false;
    }
  }
  return true;
}

// The grid is asked first and decides on its own whenever it holds the EGN; only an EGN absent
// from the grid can lead to the database query below.
bool IsDuplicateEGN(TDataModule1& data, const QString& egn, const std::vector<MemberRow>& rows, int row, int cardId) {
  const int found = FindMemberRow(rows, egn, kColEgn);
  if (found != 0) return found != row;
  if (row == 0) return false;  // the row being written holds it already (found == row)
  // Looks for the EGN on any other card with status below 3; the card's own id is excluded, so its
  // stored members do not count. First 1 stops at the first match, so one fetched row means the
  // EGN is taken.
  Statement query(data.Db(), QStringLiteral("select first 1 c.card_id from rgs_card c join rgs_person p on "
                                            "(p.card_id = c.card_id) where c.status < 3 and p.egn = ? "
                                            "and c.card_id <> ?"));
  query.BindAll({egn, cardId});
  query.Open();
  const bool taken = query.Next();
  query.Close();
  return taken;
}

// Now plus 3000 years marks a lifelong decision; IsLifelongDate recognises such a date by its
// lying after the start of year 5000.
DateTimeValue LifelongValidUntil() { return DateTimeValueOf(Clock::Now().addYears(3000)); }

bool IsLifelongDate(DateTimeValue value) { return value > DateValue(QDate(5000, 1, 1)); }

// Every other field keeps its default; the date starts at now.
MemberPanelValues ClearedMemberPanel(bool disabilityBoxVisible) {
  MemberPanelValues panel;
  panel.validUntil = DateTimeValueOf(Clock::Now());
  panel.disabilityBoxVisible = disabilityBoxVisible;
  return panel;
}

// Turns the panel into a grid row: the social group text only when a group is chosen, and the date
// as short text only when its value is at least 1, empty otherwise.
MemberRow StoreMemberRow(const MemberPanelValues& panel) {
  MemberRow row;
  row.type = SelectedType(panel);
  row.name = panel.name;
  row.egn = panel.egn;
  row.socGroup = panel.socGroupPosition >= 0 ? panel.socGroupText : QString();
  row.notes = panel.notes;
  // A percent that is not plain digits cannot be stored, so the decision goes with it.
  if (IsAllDigits(panel.percent)) {
    row.percent = panel.percent;
    row.validUntil = panel.validUntil >= 1 ? FormatShortDate(ToQDate(panel.validUntil)) : QString();
    row.telk = panel.telk;
  }
  return row;
}

// Starts from the current panel, so fields a row does not hold, such as the disability box's
// visibility, keep their values; an empty date text also leaves the current date and lifelong
// flag. The social group is matched by exact text, giving -1 and empty text when absent.
MemberPanelValues PanelFromRow(const MemberRow& row, const MemberPanelValues& current, const QStringList& socGroups) {
  MemberPanelValues panel = current;
  panel.name = row.name.trimmed();
  panel.egn = row.egn.trimmed();
  panel.notes = row.notes.trimmed();
  panel.percent = row.percent.trimmed();
  panel.telk = row.telk.trimmed();
  panel.socGroupPosition = static_cast<int>(socGroups.indexOf(row.socGroup));
  panel.socGroupText = panel.socGroupPosition >= 0 ? socGroups.at(panel.socGroupPosition) : QString();
  // Role 5 is not offered by the selector, so it leaves the selector without a selection.
  const int code = PersonTypeCode(row.type);
  panel.typePosition = code < kMemberPanelRoles ? code : -1;
  if (!row.validUntil.isEmpty()) {
    const DateTimeValue date = ParseDateText(row.validUntil.trimmed());
    // A date text that does not parse gives 0 and is replaced by now.
    if (date == 0) {
      panel.validUntil = DateTimeValueOf(Clock::Now());
    } else {
      panel.validUntil = date;
      panel.lifelong = IsLifelongDate(date);
    }
  }
  return panel;
}

MemberCommandResult ModifyMember(const std::vector<MemberRow>& rows, int selectedRow, const MemberPanelValues& given,
                                 const MemberCardContext& context) {
  MemberPanelValues panel = given;
  // With the disability box hidden the disability values are dropped before any check, so a hidden
  // box stores no percent or TELK, and a refusal shows them cleared.
  if (!panel.disabilityBoxVisible) {
    panel.percent.clear();
    panel.telk.clear();
    panel.lifelong = false;
    panel.validUntil = DateTimeValueOf(Clock::Now());
  }
  const QString type = SelectedType(panel);
  const QString percent = panel.percent.trimmed();
  const QString telk = panel.telk.trimmed();
  auto refuse = [&](const char* message) {
    return Refused(rows, panel, QString::fromUtf8(message), kModifyCaption);
  };
  // Checks run in this order and the first failure is the one reported.
  if (panel.name.trimmed().isEmpty()) return refuse("Моля въведете име на лицето");
  if (type.isEmpty()) return refuse("Моля въведете тип за лицето");
  if (panel.egn.isEmpty()) return refuse("Моля въведете ЕГН на лицето");
  if (!PersonTypeAllowed(type, true, rows, selectedRow)) return refuse("Моля въведете валиден тип за член на домакинство");
  // kept spelling: docs/GLOSSARY.md
  if (!telk.isEmpty() && percent.isEmpty()) return refuse("Моля въвете процент на инвалидност");
  // kept spelling: docs/GLOSSARY.md
  if (telk.isEmpty() && !percent.isEmpty()) return refuse("Моля въвете решение на ТЕЛК");
  // A 0 from EGNDateAfterYears is taken to mean the EGN holds no valid date.
  if (EGNDateAfterYears(panel.egn, 0) == 0) return refuse("Моля въведете валидно ЕГН");
  if (IsDuplicate(context, panel.egn, rows, selectedRow)) return refuse("Лице с посоченото ЕГН вече съществува в картотеката");

  std::vector<MemberRow> result = rows;
  // The first member of a new card takes the placeholder's row.
  if (selectedRow < 1 || selectedRow > static_cast<int>(result.size())) {
    // An empty message makes the window refuse without a dialog.
    if (!result.empty()) return Refused(rows, panel, {}, kModifyCaption);  // no such row: nothing to write
    result.push_back(StoreMemberRow(panel));
  } else {
    result[selectedRow - 1] = StoreMemberRow(panel);
  }
  // An accepted modify keeps the panel as entered, unlike an add, which clears it.
  return {true, std::move(result), panel, {}, {}};
}

MemberCommandResult AddMember(const std::vector<MemberRow>& rows, bool membersEmpty, int selectedRow,
                              const MemberPanelValues& panel, const MemberCardContext& context) {
  // The first member of a card goes through ModifyMember at row 1, whose rules require the holder
  // role.
  if (membersEmpty) return ModifyMember(rows, 1, panel, context);
  const QString type = SelectedType(panel);
  auto refuse = [&](const char* message) { return Refused(rows, panel, QString::fromUtf8(message), kAddCaption); };
  if (panel.name.isEmpty()) return refuse("Моля въведете името на човека");
  if (type.isEmpty()) return refuse("Моля въведете типа на човека");
  // A second holder or a second spouse would break the one-holder rule of a card.
  if (!PersonTypeAllowed(type, false, rows, selectedRow)) return refuse("Моля въведете валиден тип");
  if (panel.egn.isEmpty()) return refuse("Моля въведете ЕГН-то на човека");
  if (EGNDateAfterYears(panel.egn, 0) == 0) return refuse("Моля въведете валидно ЕГН");
  // -1 matches no 1-based row, so any grid row with this EGN makes it a duplicate.
  if (IsDuplicate(context, panel.egn, rows, -1)) return refuse("Дублиращо ЕГН");

  std::vector<MemberRow> result = rows;
  result.push_back(StoreMemberRow(panel));
  // The panel is cleared for the next member but keeps the disability box's visibility.
  return {true, std::move(result), ClearedMemberPanel(panel.disabilityBoxVisible), {}, {}};
}

MemberCommandResult RemoveMember(const std::vector<MemberRow>& rows, int selectedRow, const MemberPanelValues& panel) {
  // Row 1 is the holder and can never be removed; rows 0 and below are treated the same.
  if (selectedRow <= 1)
    return Refused(rows, panel, QStringLiteral("Не е възможно да бъде изтрит титуляра"), kRemoveCaption);
  // A row past the end is refused with no message.
  if (selectedRow > static_cast<int>(rows.size())) return Refused(rows, panel, {}, kRemoveCaption);
  std::vector<MemberRow> result = rows;
  result.erase(result.begin() + (selectedRow - 1));
  return {true, std::move(result), ClearedMemberPanel(panel.disabilityBoxVisible), {}, {}};
}

std::optional<std::vector<MemberRow>> MakeHolder(const std::vector<MemberRow>& rows, int selectedRow) {
  if (selectedRow <= 1 || selectedRow > static_cast<int>(rows.size())) return std::nullopt;
  std::vector<MemberRow> result = rows;
  // The two rows swap and the old holder takes the partner role: with holder A and wife B,
  // promoting row 2 gives holder B and husband A; any role other than a spouse's makes the old
  // holder Other.
  std::swap(result[0], result[selectedRow - 1]);
  const QString promotedRole = result[0].type;
  result[selectedRow - 1].type = promotedRole == kHusband ? kWife : promotedRole == kWife ? kHusband : kOther;
  result[0].type = kHolder;
  return result;
}

// Names keep the code list's order, so a stored social group number is an index into this list, as
// LoadMemberRows reads it.
QStringList SocialGroupNames(TDataModule1& data) {
  QStringList names;
  for (const CodeListEntry& entry : data.CodeListEntries(QStringLiteral("SOCGRUPA"))) names << entry.name;
  return names;
}

std::vector<StoredPersonRow> ReadCardMembers(TDataModule1& data, int cardId) {
  using namespace person_table;
  const PersonSelect select{kPersonId, kName, kEgn, kPersonType, kSocGroup, kNotes, kInvProc, kInvDate, kTelkNum};
  // Ordered by person type, then id, so a member stored with code 0, the holder, comes first and
  // becomes grid row 1.
  Statement query(data.Db(), QStringLiteral("select ") + select.List() + QStringLiteral(" from ") + kTable +
                                 QStringLiteral(" where ") + kCardId + QStringLiteral(" = ? order by ") + kPersonType +
                                 QStringLiteral(", ") + kPersonId);
  query.Bind(0, cardId);
  query.Open();
  std::vector<StoredPersonRow> members;
  while (query.Next()) members.push_back(select.Read(query));
  query.Close();
  return members;
}

std::vector<MemberRow> LoadMemberRows(TDataModule1& data, int cardId) {
  const QStringList socGroups = SocialGroupNames(data);
  // Null columns become empty texts and trailing blanks are dropped, so grid texts compare equal
  // to typed ones.
  auto text = [](const std::optional<QString>& stored) { return stored ? WithoutTrailingBlanks(*stored) : QString(); };
  std::vector<MemberRow> rows;
  for (const StoredPersonRow& person : ReadCardMembers(data, cardId)) {
    MemberRow row;
    // A missing type reads as code 0, the holder; a social group number outside the list gives an
    // empty group.
    row.type = PersonTypeText(person.personType.value_or(0));
    row.name = text(person.name);
    row.egn = text(person.egn);
    const int position = person.socGroup.value_or(0);
    row.socGroup = position >= 0 && position < socGroups.size() ? socGroups.at(position) : QString();
    row.notes = text(person.notes);
    row.percent = person.invProc ? QString::number(*person.invProc) : QString();
    row.validUntil = text(person.invDate);
    row.telk = text(person.telkNum);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<QString> NameByEGN(TDataModule1& data, const QString& egn) {
  using namespace person_table;
  const PersonSelect select{kEgn, kName};
  // Searches persons of every card by EGN and takes the first row returned; no row gives nullopt
  // and a null name gives an empty name.
  Statement query(data.Db(), QStringLiteral("select ") + select.List() + QStringLiteral(" from ") + kTable +
                                 QStringLiteral(" where ") + kEgn + QStringLiteral(" = ?"));
  query.Bind(0, egn);
  query.Open();
  std::optional<QString> name;
  if (query.Next()) name = WithoutTrailingBlanks(select.Read(query).name.value_or(QString()));
  query.Close();
  return name;
}
