// The dialog's province, city and county handlers on one region directory: the time of each
// choice and the process's peak memory after it, one line each.
//   cascade_bench DATA-DIRECTORY PROVINCE CITY COUNTY
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "velmora/app/IdCardDlg.h"
#include "velmora/app/Resource.h"

namespace {

long PeakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A user's choice of the item with this text, timed.
bool Choose(CIdCardDlg& dialog, int id, const char* what, const char* text)
{
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
    const int index = combo->findText(QString::fromUtf8(text));
    if (index < 0) {
        std::fprintf(stderr, "cascade_bench: no %s '%s'\n", what, text);
        return false;
    }
    combo->setCurrentIndex(index);
    const auto start = std::chrono::steady_clock::now();
    emit combo->activated(index);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%s handler\t%.3f s\t%ld KiB peak\t%d items in the next list\n", what, took.count(),
                PeakKilobytes(), id == IDC_PROVINCE ? qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_CITY))->count()
                : id == IDC_CITY ? qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_COUNTY))->count() : 0);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: cascade_bench DATA-DIRECTORY PROVINCE CITY COUNTY\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    QApplication application(argc, argv);
    CIdCardDlg dialog;
    dialog.Create();
    std::printf("dialog ready\t\t%ld KiB peak\n", PeakKilobytes());
    const bool chosen = Choose(dialog, IDC_PROVINCE, "province", argv[2]) && Choose(dialog, IDC_CITY, "city", argv[3]) &&
                        Choose(dialog, IDC_COUNTY, "county", argv[4]);
    return chosen ? 0 : 1;
}
