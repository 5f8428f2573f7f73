#include "app/AboutDlg.h"

#include "app/Templates.h"

CAboutDlg::CAboutDlg(QWidget* owner) : CDialog(AboutDialogTemplate, owner) {}

CAboutDlg::~CAboutDlg() = default;
