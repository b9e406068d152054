// Ending a failed ranking loop.
#include "classification/ranking_failure.h"

#include <exception>

#include "classification/ranking_progress.h"
#include "data/data_module.h"

void EndFailedRankingRun(TDataModule1& data, RankingProgress& progress) {
  progress.End();
  try {
    data.MainQuery().Open();
  } catch (const std::exception&) {
    // The list stays closed; the next refresh opens it.
  }
}
