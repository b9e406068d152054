// The paper of laid-out pages.
#include "engine/report/report_page.h"

namespace report {

QPageLayout PageSetup::PageLayout() const {
  return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace report
