#include "platform/WinApp.h"

#include <QApplication>

namespace {
CWinApp* g_application = nullptr;
}

CWinApp::CWinApp() { g_application = this; }

CWinApp::~CWinApp()
{
    if (g_application == this)
        g_application = nullptr;
}

int CWinApp::Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Without a message loop of its own the program ends when InitInstance returns.
    if (InitInstance())
        return application.exec();
    m_pMainWnd = nullptr;
    return 0;
}

CWinApp* AfxGetApp() { return g_application; }
