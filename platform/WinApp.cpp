#include "velmora/platform/WinApp.h"

#include <QApplication>

#include "velmora/platform/QtTranslations.h"

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

int CWinApp::Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    velmora::LoadQtChineseTranslations();   // without the file, Qt's own texts stay English
    // Without a message loop of its own the program ends when InitInstance returns.
    if (InitInstance())
        return application.exec();
    return 0;
}
