#pragma once
// A check that an installed program finds its data, asked for through the environment:
// with VELMORA_SELF_CHECK=<province>, the dialog chooses that province as a user would,
// prints the entries of the city list on standard output, one a line (control characters
// escaped), and closes; the program then exits 1 when the province is unknown or its file gave
// no city. Without the variable nothing changes.
class CDialog;

namespace velmora {

void ArrangeSelfCheck(CDialog& dialog);

}  // namespace velmora
