// The refresh command of the main window.
#include "commands/refresh.h"

#include "data/data_module.h"
#include "data/write_scope.h"

void RefreshList(TDataModule1& data, const std::function<void()>& afterReopen) {
  ListQuery& list = data.MainQuery();
  // The current card's REG_NUM is read before the transaction ends and the list closes, so the
  // reopened list can be moved back to that card.
  const QVariant regNum =
      list.IsOpen() && list.CurrentRow() >= 0 ? list.CurrentValue(QStringLiteral("REG_NUM")) : QVariant();
  EndTransactionForFreshView(data);
  list.Close();
  list.Open();
  if (afterReopen) afterReopen();
  if (!regNum.isNull()) list.Locate(QStringLiteral("REG_NUM"), regNum);
}
