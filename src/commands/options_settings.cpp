// Loading and saving the settings of the settings window.
#include "commands/options_settings.h"

#include "core/messages.h"
#include "data/data_module.h"
#include "data/firebird/cp1251.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "data/write_scope.h"

namespace {
using nom_settings::kMunicipalityRow;
using nom_settings::kOfficeRow;
using nom_settings::kPaperRow;
using nom_settings::kYearsRow;
// The years stored when the typed text is not a whole number, including when it is left empty.
constexpr int kDefaultYears = 10;

// Empty text becomes a null QVariant, so the cell is stored as NULL rather than as an empty
// string.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Why a text cannot be stored in its field of `length` characters; empty when it can.
QString TextProblem(const QString& field, const QString& text, int length) {
  // Length is checked before characters; with length 40 and a 45-character text the message says
  // at most 40 and contains 45.
  if (text.size() > length)
    return QStringLiteral("Полето \"%1\" може да съдържа най-много %2 знака, а съдържа %3.")
        .arg(field)
        .arg(length)
        .arg(text.size());
  if (const QString character = FirstUnstorableCharacter(text); !character.isEmpty())
    return QStringLiteral("Полето \"%1\" съдържа знак, който не може да бъде записан: %2.").arg(field, character);
  return {};
}

QString CellText(TDataModule1& data, const QString& column, int row) {
  // The column name is pasted into the SQL text while the row number is bound; only the fixed
  // names S_INFO and COUNTER are passed here.
  Statement query(data.Db(), QStringLiteral("select %1 from NOM where N = ?").arg(column));
  query.Bind(0, row);
  const QVariant value = query.ScalarValue();
  return value.isNull() ? QString() : value.toString();
}

void StoreCell(TDataModule1& data, const QString& column, int row, const QVariant& value) {
  // Firebird's update or insert matching (N) creates the row when it is absent and updates it
  // otherwise.
  Statement store(data.Db(), QStringLiteral("update or insert into NOM (N, %1) values (?, ?) matching (N)").arg(column));
  store.BindAll({row, value});
  store.Execute();
}
}  // namespace

int MinimumYearsOf(const QString& text) {
  bool ok = false;
  // Base 10 only: "12" gives 12, while "" or "1a" fail to parse and give 10.
  const int years = text.toInt(&ok, 10);
  return ok ? years : kDefaultYears;
}

// The checks run in field order and only the first problem found is returned, so the user sees one
// at a time.
QString OptionsProblem(const OptionsValues& values) {
  if (QString problem = TextProblem(QStringLiteral("Община"), values.municipality, kMunicipalityLength);
      !problem.isEmpty())
    return problem;
  if (QString problem = TextProblem(QStringLiteral("Служба"), values.office, nom_settings::kOfficeLength);
      !problem.isEmpty())
    return problem;
  // Empty years pass here; MinimumYearsOf stores them as 10.
  if (values.minimumYears.isEmpty()) return {};
  bool ok = false;
  const int years = values.minimumYears.toInt(&ok, 10);
  // With kMostRegistrationYears at 99, "99" passes while "-1", "100" and "1a" are refused.
  if (!ok || years < 0 || years > kMostRegistrationYears)
    return QStringLiteral("Броят години трябва да е цяло число от 0 до %1, а е въведено \"%2\".")
        .arg(kMostRegistrationYears)
        .arg(values.minimumYears);
  return {};
}

OptionsValues LoadOptions(TDataModule1& data) {
  OptionsValues values;
  // The cells are read in turn; an error leaves the fields after the failing one at their
  // defaults, while those before keep what was read.
  try {
    values.municipality = CellText(data, QStringLiteral("S_INFO"), kMunicipalityRow);
    values.minimumYears = CellText(data, QStringLiteral("COUNTER"), kYearsRow);
    values.office = CellText(data, QStringLiteral("S_INFO"), kOfficeRow);
    values.paper = NotePaperFromText(CellText(data, QStringLiteral("S_INFO"), kPaperRow));
  } catch (const DbError&) {
    // The window opens with what could be read; saving puts the rows right.
  }
  return values;
}

bool SaveOptions(TDataModule1& data, const OptionsValues& values, QWidget* parent) {
  // Validation comes before the write scope, so a refused value touches no cell.
  if (const QString problem = OptionsProblem(values); !problem.isEmpty()) {
    ShowMessage(parent, problem, QStringLiteral("Настройки"));
    return false;
  }
  try {
    // A refused cell undoes the cells stored before it: the settings are stored whole or not at all.
    WriteScope scope(data, CommitKind::LeftOpen);
    StoreCell(data, QStringLiteral("S_INFO"), kMunicipalityRow, TextOrNull(values.municipality));
    StoreCell(data, QStringLiteral("S_INFO"), kOfficeRow, TextOrNull(values.office));
    StoreCell(data, QStringLiteral("S_INFO"), kPaperRow, NotePaperText(values.paper));
    // The years go to the COUNTER column as a number, the other three settings as text in S_INFO.
    StoreCell(data, QStringLiteral("COUNTER"), kYearsRow, MinimumYearsOf(values.minimumYears));
    scope.Commit();
  } catch (const DbError&) {
    ShowMessage(parent, QStringLiteral("Грешно въведени данни"), QStringLiteral("Настройки"));
    return false;
  }
  // The nomenclature held in memory is read again so document titles use the new name.
  if (data.Nom().IsOpen()) data.Nom().Open();
  return true;
}
