// The baseline of the start-up measurement: a Qt application that shows an empty dialog.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(400, 300);
    return dialog.exec();
}
