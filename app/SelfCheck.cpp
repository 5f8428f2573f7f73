#include "velmora/app/SelfCheck.h"

#include <QComboBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velmora/app/Resource.h"
#include "velmora/platform/Dialog.h"
#include "velmora/platform/MessageBox.h"

using namespace velmora;

namespace velmora {

void ArrangeSelfCheck(CDialog& dialog)
{
    const char* province = std::getenv("VELMORA_SELF_CHECK");
    if (province == nullptr)
        return;
    // Once the modal loop runs, so that the dialog is as a user finds it.
    QTimer::singleShot(0, &dialog, [&dialog, name = QString::fromUtf8(province)] {
        auto* provinces = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_PROVINCE));
        auto* cities = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_CITY));
        const int index = provinces->findText(name);
        if (index >= 0) {
            provinces->setCurrentIndex(index);
            emit provinces->activated(index);
        }
        for (int i = 0; i < cities->count(); ++i)
            std::printf("%s\n", cities->itemText(i).toUtf8().constData());
        std::fflush(stdout);
        dialog.EndDialog(IDOK);
    });
}

}  // namespace velmora
