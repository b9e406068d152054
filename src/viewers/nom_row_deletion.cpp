#include "viewers/nom_row_deletion.h"

#include <QStringList>

#include "core/text_helpers.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/code_list_uses.h"
#include "data/nom_table.h"
#include "data/write_scope.h"

namespace {
// What each settings row holds, as the clerk knows it.
QString SettingOfRow(int code) {
  switch (code) {
    case nom_settings::kMunicipalityRow: return QStringLiteral("общината, изписвана във всеки документ");
    case nom_settings::kOfficeRow: return QStringLiteral("службата, която издава служебната бележка");
    case nom_settings::kPaperRow: return QStringLiteral("хартията на служебната бележка");
    case nom_settings::kYearsRow: return QStringLiteral("годините адресна регистрация");
    case nom_settings::kCurrencyRow: return QStringLiteral("валутата на сумите");
    default: return {};
  }
}

// The list's name as the code-list window and the card window show it.
QString ListCaption(QLatin1StringView list) {
  static const std::pair<const char*, const char*> kCaptions[] = {
      {"GROUP1", "Група"},
      {"GRUPA", "Група (кратко име)"},
      {"GROUP2", "Особености"},
      {"LDATA", "Данни за жилището"},
      {"LREASON", "Основание за обитаване"},
      {"KARTFOR", "Картотекиран за"},
      {"STATUS", "Състояние"},
      {"NAST_VID_APART", "Настанен в жилище"},
      {"NAST_TERM", "Срок на настаняване"},
      {"SOCGRUPA", "Социална Група"},
  };
  for (const auto& [column, caption] : kCaptions)
    if (list == QLatin1StringView(column)) return QString::fromUtf8(caption);
  return QString(list);
}

QString Cards(int count) {
  return count == 1 ? QStringLiteral("1 картон") : QStringLiteral("%1 картона").arg(count);
}

// The cards that keep `code` of the list; for members, the cards they belong to.
int CardsUsing(TDataModule1& data, const CodeListUse& use, int code) {
  const bool byMembers = use.table != card_table::kTable;
  Statement count(data.Db(), QStringLiteral("select count(distinct %1) from %2 where %3 = ?")
                                 .arg(byMembers ? person_table::kCardId : card_table::kCardId, use.table, use.column));
  count.Bind(0, code);
  return count.ScalarValue().toInt();
}
}  // namespace

QString NomRowDeletionRefusal(TDataModule1& data, int code) {
  QStringList reasons;
  if (const QString setting = SettingOfRow(code); !setting.isEmpty())
    reasons << QStringLiteral("в него е записана и настройка на регистъра (%1)").arg(setting);
  data.Nom().OpenIfClosed();
  QStringList uses;
  for (const CodeListUse& use : kCodeListUses) {
    // A list without a name at this code has no such code to lose.
    const QVariant name = data.Nom().Cell(QString(use.list), code);
    if (name.isNull() || WithoutTrailingBlanks(name.toString()).isEmpty()) continue;
    const int cards = CardsUsing(data, use, code);
    if (cards == 0) continue;
    uses << QStringLiteral("„%1“ – %2%3")
                .arg(ListCaption(use.list), Cards(cards),
                     use.table == card_table::kTable ? QString() : QStringLiteral(" (чрез членовете им)"));
  }
  // A settings row whose code cards use too names both, so the clerk learns everything at once.
  if (!uses.isEmpty()) reasons << QStringLiteral("кодът се използва в %1").arg(uses.join(QStringLiteral("; ")));
  if (reasons.isEmpty()) return {};
  return QStringLiteral("Редът с код %1 не може да бъде изтрит: %2.").arg(code).arg(reasons.join(QStringLiteral(", а ")));
}

void DeleteNomRow(TDataModule1& data, int code) {
  WriteScope scope(data, CommitKind::LeftOpen);
  data.Nom().DeleteRow(code);
  scope.Commit();
}
