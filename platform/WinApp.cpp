#include "platform/WinApp.h"

#include <QApplication>

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

int CWinApp::Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Without a message loop of its own the program ends when InitInstance returns.
    if (InitInstance())
        return application.exec();
    return 0;
}
