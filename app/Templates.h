#pragma once
// The dialog templates of the program.
#include "velmora/platform/DialogTemplate.h"

namespace velmora {

extern const DialogTemplate MainDialogTemplate;   // IDD_MAIN
extern const DialogTemplate AboutDialogTemplate;  // IDD_ABOUTBOX

}  // namespace velmora
