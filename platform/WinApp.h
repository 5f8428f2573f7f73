#pragma once
// The application object: one global instance, constructed before main(), whose
// InitInstance runs the program once the Qt application exists.

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();

    // Makes the Qt application, runs InitInstance and returns the process exit code.
    int Run(int argc, char** argv);

protected:
    // False ends the program when it returns, as a dialog-based program does.
    virtual bool InitInstance() = 0;
};
