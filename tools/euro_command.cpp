/*
 * Runs the euro command, which converts a register's amounts to euro. It reads the register path,
 * an optional --dry-run flag and credentials, connects to the register and hands the work to
 * ConvertAmountsToEuro. ConvertRegisterAmounts then turns the result into a report on `out`, while
 * progress goes to `err`. Argument errors return kExitUsage before any connection is tried. A
 * missing register file or an AppError raised while connecting or converting returns kExitFailure.
 */
#include "euro_command.h"

#include "adoption/euro_conversion.h"
#include "admin_args.h"
#include "admin_connection.h"
#include "admin_exit.h"
#include "core/app_error.h"
#include "data/data_module.h"

namespace {
const char* const kUsage = "Употреба: tesaro-admin euro РЕГИСТЪР [--dry-run] [--user ПОТРЕБИТЕЛ --password ПАРОЛА]\n";
// How many changed cards a dry run lists before it says how many more there are.
constexpr int kListedChanges = 20;
}  // namespace

// The report follows a fixed order. An already converted register stops it at once. Next come the
// cards left alone because their declaration is in euro, then either the dry-run listing or the
// summary of what was written. The progress callback flushes `err` after each line, so the count
// shows while the conversion is still running.
void ConvertRegisterAmounts(TDataModule1& data, bool dryRun, QTextStream& out, QTextStream& err) {
  // The changes are recorded under the tool's own name; USER_ID 0 belongs to no clerk.
  if (!data.HasCurrentUser()) data.SetCurrentUser(QString::fromLatin1(kAdminHistoryUser), 0);
  const EuroConversionResult result = ConvertAmountsToEuro(data, dryRun, [&err](int done, int total) {
    err << "Превърнати " << done << " от " << total << " картона\n" << Qt::flush;
  });
  if (result.alreadyConverted) {
    out << "Сумите в регистъра вече са в евро; нищо не е променено.\n";
    if (!result.conversionInHistory.isEmpty())
      out << "Историята на действията записва превръщане на сумите в евро (" << result.conversionInHistory
          << "); второ превръщане би разделило сумите още веднъж.\n";
    return;
  }
  if (!result.declaredInEuro.isEmpty()) {
    out << "Картони с декларация от 01.01.2026 или по-късно са оставени както са (сумите им са в евро): "
        << result.declaredInEuro.size() << '\n';
    // Lists at most kListedChanges names. For 25 such cards, 20 are listed and then "… и още 5
    // картона".
    for (int i = 0; i < result.declaredInEuro.size() && i < kListedChanges; ++i)
      out << "  " << result.declaredInEuro.at(i) << '\n';
    if (result.declaredInEuro.size() > kListedChanges)
      out << "  … и още " << result.declaredInEuro.size() - kListedChanges << " картона.\n";
  }
  // In a dry run, `amounts` and `cards` count what would be converted, and only the first
  // kListedChanges changes are shown.
  if (dryRun) {
    out << "Проба, нищо не е записано. Ще бъдат превърнати " << result.amounts << " суми в " << result.cards
        << " картона (1 € = 1,95583 лв, закръгляне до цент):\n";
    for (int i = 0; i < result.changes.size() && i < kListedChanges; ++i) out << "  " << result.changes.at(i) << '\n';
    if (result.changes.size() > kListedChanges)
      out << "  … и още " << result.changes.size() - kListedChanges << " картона.\n";
    return;
  }
  out << "Сумите са превърнати в евро: " << result.amounts << " суми в " << result.cards
      << " картона; всяка промяна е записана в историята на действията.\n";
}

int RunEuro(const QStringList& args, QTextStream& out, QTextStream& err) {
  const ParsedArgs parsed = ParseArgs(args, WithCredentials({{QStringLiteral("dry-run"), OptionKind::Flag}}));
  if (!parsed.error.isEmpty()) {
    err << parsed.error << '\n' << kUsage;
    return kExitUsage;
  }
  if (parsed.positional.size() != 1) {
    err << kUsage;
    return kExitUsage;
  }
  const ConnectionParams params = AdminConnection(parsed.positional.first(), parsed);
  // Checked before connecting, so a wrong path is reported without opening a connection to the
  // register.
  if (RegisterFileMissing(params, err)) return kExitFailure;
  try {
    TDataModule1 data;
    data.Connect(params);
    ConvertRegisterAmounts(data, parsed.Has(QStringLiteral("dry-run")), out, err);
    // Reached only when the conversion returned; after an AppError the module is left to its
    // destructor as the try block unwinds.
    data.Disconnect();
    return kExitOk;
  } catch (const AppError& error) {
    err << "Сумите не са превърнати: " << error.Message() << '\n';
    return kExitFailure;
  }
}
