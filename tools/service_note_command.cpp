// Reading service-note's arguments, finding the card and writing the PDF.
#include "service_note_command.h"

#include <QDir>
#include <QFileInfo>

#include "admin_args.h"
#include "admin_connection.h"
#include "admin_exit.h"
#include "core/output_file.h"
#include "annual_list_command.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "data/register_settings.h"
#include "engine/report/report_painter.h"
#include "reports/service_note_layout.h"

// The register path, --reg-num, --pdf and --paper are parsed together with the credential options.
int RunServiceNote(const QStringList& args, QTextStream& out, QTextStream& err) {
  const ParsedArgs parsed = ParseArgs(args, WithCredentials({{QStringLiteral("reg-num"), OptionKind::Count},
                                                             {QStringLiteral("pdf"), OptionKind::Path},
                                                             {QStringLiteral("paper"), OptionKind::Choice,
                                                              {QStringLiteral("a4"), QStringLiteral("letter")}}}));
  if (!parsed.error.isEmpty()) {
    err << parsed.error << '\n' << "Вижте „tesaro-admin --help“.\n";
    return kExitUsage;
  }
  // --pdf must have a non-empty value, and --reg-num must be given, besides exactly one register
  // path.
  if (parsed.positional.size() != 1 || parsed.Option(QStringLiteral("pdf")).isEmpty() ||
      !parsed.Has(QStringLiteral("reg-num"))) {
    err << "Употреба: tesaro-admin service-note ПЪТ --reg-num N --pdf ФАЙЛ [--paper a4|letter].\n";
    return kExitUsage;
  }
  const int regNum = parsed.Count(QStringLiteral("reg-num"));
  // Checked before connecting, so a machine that cannot lay out documents fails without touching
  // the register.
  if (!DocumentsCanBeLaidOut(err)) return kExitFailure;
  const ConnectionParams params = AdminConnection(parsed.positional.first(), parsed);
  if (RegisterFileMissing(params, err)) return kExitFailure;
  // Made absolute so that the check, the writing and the final message all use the same full path.
  const QString pdf = QFileInfo(parsed.Option(QStringLiteral("pdf"))).absoluteFilePath();
  if (const QString problem = OutputTargetProblem(pdf); !problem.isEmpty()) {
    err << FileWriteError(pdf, problem).Message() << '\n';
    return kExitFailure;
  }

  try {
    TDataModule1 data;
    data.Connect(params);
    ListQuery& list = data.MainQuery();
    // Closed before its description changes, then reopened on the new condition.
    list.Close();
    // All holders, narrowed to the card with this registration number; row 0 of the result is the
    // note's card.
    list.SetDescription({ListCondition::AllHolders().With(ListFilter::Compare(
                             ListColumn::Card(card_table::kRegNum), ListFilter::Test::Equal, regNum)),
                         ListOrder::ByRegNum()});
    list.Open();
    if (list.RowCount() == 0) {
      err << "В регистъра няма картон с рег. № " << regNum << ".\n";
      return kExitFailure;
    }
    ServiceNoteSettings settings = ServiceNoteSettingsOf(data);
    // --paper overrides only the paper size; the other settings come from the register.
    if (parsed.Has(QStringLiteral("paper"))) settings.paper = NotePaperFromText(parsed.Option(QStringLiteral("paper")));
    TSlBelForm note;
    note.SetSettings(settings);
    const report::Report page = note.QRep(ServiceNoteValuesOf(list, 0));
    // The page already holds the card's values, so the register is closed before the PDF is
    // written.
    data.Disconnect();
    report::WritePdf(page, report::TableRows({}), pdf);
    out << "Служебната бележка за картон с рег. № " << regNum << " е записана в " << QDir::toNativeSeparators(pdf)
        << ".\n";
    return kExitOk;
  } catch (const FileWriteError& error) {
    err << error.Message() << '\n';
  } catch (const DbError& error) {
    err << "Бележката не е съставена: " << error.Message() << '\n';
  } catch (const std::exception& error) {
    err << "Бележката не е съставена: " << QString::fromUtf8(error.what()) << '\n';
  }
  return kExitFailure;
}
