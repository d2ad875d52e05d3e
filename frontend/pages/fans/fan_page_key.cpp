// Apart from the page, since it needs both modes.
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/pages/fans/fan_control_page.h"
#include "frontend/tree/navigation.h"

namespace frontend {

void OnFanPageKey() {
  if (IsLastShown(AdvancedRoot()) || IsLastShown(EasyRoot())) OpenFanControlPage();
}

}  // namespace frontend
