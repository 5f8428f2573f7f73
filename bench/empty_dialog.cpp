// The baselines of the start-up measurement: a Qt application that shows an empty dialog, or
// (with --label) a dialog that shows one line of Chinese text, so that fonts are matched and
// loaded as for any dialog with text.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(400, 300);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        (new QVBoxLayout(&dialog))->addWidget(new QLabel(QString::fromUtf8("身份证号码生成与验证"), &dialog));
    return dialog.exec();
}
