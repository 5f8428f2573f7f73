#pragma once
// The About box: the IDD_ABOUTBOX template, nothing of its own to exchange or handle.
#include "velmora/platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    // The owner only places the box over it; nothing else is shared.
    explicit CAboutDlg(QWidget* owner = nullptr);
    ~CAboutDlg() override;
};
