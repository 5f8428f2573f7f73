// Renders the main dialog or the About box to a PNG without a display, for the README
// and for review. Run it in the directory that holds the region data:
//   velmora_render main OUT.png [NUMBER]   (with NUMBER: typed in and verified first)
//   velmora_render about OUT.png
//   velmora_render support OUT.png   (the support note's message box)
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QMessageBox>

#include "velmora/app/AboutDlg.h"
#include "velmora/app/AboutText.h"
#include "velmora/app/IdCardDlg.h"
#include "velmora/app/Resource.h"
#include "velmora/platform/MessageBox.h"

using namespace velmora;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s main|about|support OUT.png [NUMBER]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // A box would wait for a user who is not there: print it instead.
    SetMessageBoxPresenter([](const MessageBoxRequest& box) {
        std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
        return IDOK;
    });

    const std::string what = argv[1];
    CIdCardDlg dialog;
    dialog.Create();
    dialog.show();
    if (argc > 3) {
        static_cast<QLineEdit*>(dialog.GetDlgItem(IDC_INPUT))->setText(QString::fromLocal8Bit(argv[3]));
        static_cast<QPushButton*>(dialog.GetDlgItem(IDC_VERIFY))->click();
    }
    QWidget* target = &dialog;
    CAboutDlg about(&dialog);
    if (what == "about") {
        about.Create();
        about.show();
        target = &about;
    } else if (what == "support") {
        const std::unique_ptr<QMessageBox> box = MakeMessageBox({&dialog, SupportCaption, SupportNoteText});
        box->show();
        QApplication::processEvents();
        return box->grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    } else if (what != "main") {
        std::fprintf(stderr, "unknown dialog: %s\n", what.c_str());
        return 2;
    }
    QApplication::processEvents();
    return target->grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
