/*
 * Loads Qt's own Chinese texts and installs them for the application object, which must exist
 * before the call.
 */
#include "velmora/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

bool LoadQtChineseTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());   // the application owns it
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted here, or the unused translator would stay with the application until exit.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace velmora
