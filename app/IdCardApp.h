#pragma once
// The application object: runs the main dialog once and ends with it.
#include "velmora/platform/WinApp.h"

class CIdCardApp : public CWinApp {
public:
    CIdCardApp();
    ~CIdCardApp() override;

protected:
    bool InitInstance() override;
};

extern CIdCardApp theApp;
