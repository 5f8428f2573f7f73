#include "app/AboutDlg.h"

#include "app/Templates.h"

using namespace velmora;

CAboutDlg::CAboutDlg(QWidget* owner) : CDialog(AboutDialogTemplate, owner) {}

CAboutDlg::~CAboutDlg() = default;
