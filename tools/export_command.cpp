// Reading the export command's arguments, opening the register list and writing the file.
#include "export_command.h"

#include "admin_args.h"
#include "admin_connection.h"
#include "admin_exit.h"
#include "core/clock.h"
#include "core/date_time.h"
#include "core/output_file.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "export_options.h"
#include "reports/docx_table_fit.h"
#include "reports/export_columns.h"
#include "reports/export_list_source.h"
#include "reports/writer_docx.h"
#include "reports/writer_txt.h"
#include "reports/writer_xlsx.h"
#include "search/search_condition.h"

namespace {
// The search options, the criterion box each one ticks and the rule for its value.
struct SearchOption {
  // The option's name as typed after "--".
  const char* name;
  SearchBox box;
  // The member of SearchCriteria that receives the option's text, assigned through this pointer in
  // RunExport.
  QString SearchCriteria::*field;
  // The rule ParseArgs checks the value against: reg-num must be a count, the rest are register
  // text.
  OptionKind kind;
};
// "group" and "status" appear here and in kCodeListOptions: their text is searched, and after
// connecting it is also checked against the code list.
const SearchOption kSearchOptions[] = {
    {"reg-num", SearchBox::Number, &SearchCriteria::sRegNum, OptionKind::Count},
    {"name", SearchBox::Name, &SearchCriteria::sName, OptionKind::RegisterText},
    {"egn", SearchBox::Egn, &SearchCriteria::sEGN, OptionKind::RegisterText},
    {"group", SearchBox::Group, &SearchCriteria::sGroup, OptionKind::RegisterText},
    {"status", SearchBox::State, &SearchCriteria::sStatus, OptionKind::RegisterText},
    {"notes", SearchBox::Notes, &SearchCriteria::sNotes, OptionKind::RegisterText},
};

// The search options that name an entry of a code list, and the list.
struct CodeListOption {
  const char* name;
  const char* list;
  const char* what;
};
const CodeListOption kCodeListOptions[] = {
    {"group", "GROUP1", "група"},
    {"status", "STATUS", "състояние"},
};

// The refusal of a code-list option whose value is no entry of its list; empty when every such
// option names an entry. A name the list lacks would otherwise search for code -1: no card.
QString UnknownCodeListName(TDataModule1& data, const ParsedArgs& parsed) {
  // Only the first failing option is refused. The refusal lists every entry of that option's code
  // list, each in „…“ quotes, joined by commas.
  for (const CodeListOption& o : kCodeListOptions) {
    const QString name = QString::fromLatin1(o.name);
    if (!parsed.Has(name)) continue;
    const QString list = QString::fromLatin1(o.list);
    // A code of 0 or more means the name is an entry of the list, so the option is accepted.
    if (data.NomCodeOf(list, parsed.Option(name)) >= 0) continue;
    QStringList names;
    for (const CodeListEntry& entry : data.CodeListEntries(list)) names << u'„' + entry.name + u'“';
    const QString accepted = QStringLiteral("%1 от номенклатурата: %2")
                                 .arg(QString::fromUtf8(o.what), names.join(QStringLiteral(", ")));
    return OptionRefusal(name, accepted, parsed.Option(name));
  }
  return {};
}
}  // namespace

int RunExport(const QStringList& args, QTextStream& out, QTextStream& err) {
  // The fixed options come first, then one rule per search option, then the export dialog's
  // options; WithCredentials adds the login options to all of them.
  std::vector<OptionRule> rules = {
      {QStringLiteral("format"), OptionKind::Choice,
       {QStringLiteral("txt"), QStringLiteral("docx"), QStringLiteral("xlsx")}},
      {QStringLiteral("out"), OptionKind::Path},
      {QStringLiteral("delimiter"), OptionKind::Delimiter}};
  for (const SearchOption& o : kSearchOptions) rules.push_back({QString::fromLatin1(o.name), o.kind});
  for (OptionRule& rule : ExportDialogOptionRules()) rules.push_back(std::move(rule));
  const ParsedArgs parsed = ParseArgs(args, WithCredentials(rules));
  if (!parsed.error.isEmpty()) {
    err << parsed.error << '\n' << "Вижте „tesaro-admin --help“.\n";
    return kExitUsage;
  }
  // The register path, --format and --out are all required; anything missing prints the usage line
  // and returns kExitUsage.
  if (parsed.positional.size() != 1 || !parsed.Has(QStringLiteral("format")) || !parsed.Has(QStringLiteral("out"))) {
    err << "Употреба: tesaro-admin export ПЪТ --format txt|docx|xlsx --out ФАЙЛ [--view ИЗГЛЕД] [--title ТЕКСТ] "
           "[--footer ТЕКСТ] [--font-size 7..20] [--orientation landscape|portrait] [критерии за търсене].\n";
    return kExitUsage;
  }
  const QString format = parsed.Option(QStringLiteral("format"));
  const QString outPath = parsed.Option(QStringLiteral("out"));
  // The delimiter defaults to "|" and is used only by the text writer.
  const QString delimiter = parsed.Option(QStringLiteral("delimiter"), QStringLiteral("|"));
  // Page options make no sense for plain text, so they are refused before any connection is made.
  if (format == QLatin1String("txt")) {
    if (const QString refusal = PageOptionGivenForText(parsed); !refusal.isEmpty()) {
      err << refusal << '\n';
      return kExitUsage;
    }
  }

  SearchCriteria criteria;
  bool searching = false;
  // Each search option that was given ticks its criterion box and fills its field. When none was
  // given, `searching` stays false and every holder is listed.
  for (const SearchOption& o : kSearchOptions) {
    const QString name = QString::fromLatin1(o.name);
    if (!parsed.Has(name)) continue;
    criteria.SetTicked(o.box, true);
    criteria.*(o.field) = parsed.Option(name);
    searching = true;
  }

  const ConnectionParams params = AdminConnection(parsed.positional.first(), parsed);
  if (RegisterFileMissing(params, err)) return kExitFailure;
  // The output path is checked before connecting, so an unwritable target fails fast.
  if (const QString problem = OutputTargetProblem(outPath); !problem.isEmpty()) {
    err << FileWriteError(outPath, problem).Message() << '\n';
    return kExitFailure;
  }
  try {
    TDataModule1 data;
    data.Connect(params);
    // Code-list names can only be checked against the open register, so this refusal comes after
    // Connect; it still returns kExitUsage.
    if (const QString refusal = UnknownCodeListName(data, parsed); !refusal.isEmpty()) {
      err << refusal << '\n';
      return kExitUsage;
    }
    ListQuery& list = data.MainQuery();
    ListCondition condition = ListCondition::AllHolders();
    // The lambda resolves a list name and an entry name to a code through the same connection the
    // list is opened on.
    if (searching)
      condition = BuildSearch(criteria, [&](const QString& l, const QString& n) { return data.NomCodeOf(l, n); })
                      .condition;
    list.SetDescription({condition, ListOrder::ByRegNum()});
    list.Open();

    ListExportSource source(list, RegisterExportColumns());
    std::vector<ExportColumn> columns = ExportColumnsFromSource(source);
    if (const QString refusal = ApplyViewOption(parsed, source, columns); !refusal.isEmpty()) {
      err << refusal << '\n';
      return kExitUsage;
    }
    // No ticked column leaves nothing to write, which is a failure rather than a usage error.
    if (TickedCount(columns) == 0) {
      err << QString::fromUtf8(kNoColumnsMessage) << '\n';
      return kExitFailure;
    }
    const ExportTable table = BuildExportTable(columns, {}, source);
    const ExportLayout layout =
        ExportLayoutFromOptions(parsed, QStringLiteral("Списък на картотеката - ") + FormatShortDate(Clock::Now().date()));
    if (format == QLatin1String("docx")) {
      // Told before anything is written, as the dialog tells it.
      const DocxTableFit fit = FitDocxExport(table, layout);
      if (!fit.fits) {
        err << DocxTooWideMessage(layout.landscape) << '\n';
        return kExitFailure;
      }
      // A note is printed when a font size was asked for and the fitted size is smaller. For
      // example, --font-size 10 with a fit of 18 half-points (9 pt) prints the note, because 18 <
      // 20.
      if (layout.fontSize > 0 && fit.halfPoints < 2 * layout.fontSize)
        out << DocxSmallerFontNote(layout.fontSize, fit.halfPoints) << '\n';
    }
    // The Choice rule limits --format to three values, so the final else writes xlsx.
    if (format == QLatin1String("txt"))
      WriteTextExport(outPath, table, delimiter);
    else if (format == QLatin1String("docx"))
      WriteDocxExport(outPath, table, layout);
    else
      WriteXlsxExport(outPath, table, layout);
    out << "Записани " << table.rowCount << " картона в " << outPath << ".\n";
    return kExitOk;
  } catch (const SearchCriterionError& error) {
    err << "Търсенето не може да бъде изпълнено: " << error.Message() << '\n';
    return kExitUsage;
  } catch (const DbError& error) {
    err << "Грешка в базата данни: " << error.Message() << '\n';
  } catch (const ExportError& error) {
    err << error.Message() << '\n';
  }
  return kExitFailure;
}
