/*
 * Builds the About box from its template; the base dialog does everything else.
 */
#include "velmora/app/AboutDlg.h"

#include "velmora/app/Templates.h"

using namespace velmora;

CAboutDlg::CAboutDlg(QWidget* owner) : CDialog(AboutDialogTemplate, owner) {}

CAboutDlg::~CAboutDlg() = default;
