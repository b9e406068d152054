// The ranking command.
#include "classification/ui/ranking_run.h"

#include <QWidget>

#include "classification/refresh_classifications.h"
#include "classification/ui/klas_form.h"
#include "classification/ui/ranking_wait_window.h"
#include "register/register_tabs.h"
#include "register/rights.h"

namespace {
// One slot shared by SetKlasFormRunner and RunRanking; when it is empty, RunRanking falls back to
// exec().
KlasFormRunner& RunnerSlot() {
  static KlasFormRunner runner;
  return runner;
}
}  // namespace

void SetKlasFormRunner(KlasFormRunner runner) { RunnerSlot() = std::move(runner); }

void RunRanking(TDataModule1& data, RegisterTabs& tabs, RightsLevel rights, QWidget* parent) {
  TKlasForm form(parent);
  if (!CanRank(rights)) {
    ShowNoRightsMessage(parent);
    return;
  }
  // Anything but Accepted, whether from the runner or from exec(), leaves the tabs and the cards
  // untouched.
  const int result = RunnerSlot() ? RunnerSlot()(form) : form.exec();
  if (result != QDialog::Accepted) return;

  if (parent != nullptr) parent->repaint();
  tabs.RankingOrder = form.RankingOrder();
  tabs.SetCurrent(0);
  // The ranking tab opens only after the refresh, which runs behind the progress window when the
  // box is ticked.
  if (form.RefreshRequested()) {
    StatusFormProgress progress(parent);
    RefreshAllClassifications(data, progress);
  }
  tabs.ShowThirdTab(RegisterTabs::kRankingCaption);
}
