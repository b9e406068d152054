/*
 * Cuts action text to kActionTextListLength characters for the list, and moves each stored history
 * line's user name and text into a row with its client and server times.
 */
#include "viewers/log_form_rows.h"

#include "data/data_module.h"
#include "data/action_log.h"

QString ActionTextInList(const QString& text) { return text.left(kActionTextListLength); }

std::vector<ActionHistoryRow> ReadActionHistory(TDataModule1& data) {
  std::vector<ActionHistoryRow> rows;
  for (StoredHistoryLine& line : ReadHistoryLines(data.Db()))
    rows.push_back({std::move(line.userName), std::move(line.text), line.clientTime, line.serverTime});
  return rows;
}
