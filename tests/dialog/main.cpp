// The dialog tests run on Qt's offscreen platform with a pinned locale and font set, so
// that they need no display and lay the dialog out alike on every machine. Set before
// QApplication, so that test discovery needs no display either.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "velmora/platform/QtTranslations.h"

using namespace velmora;

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "zh_CN.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("FONTCONFIG_FILE", VELMORA_PINNED_FONTCONFIG, 1);
    // Qt wants a runtime directory only its user can enter.
    const std::filesystem::path runtime = VELMORA_TEST_RUNTIME_DIR;
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    QApplication application(argc, argv);
    velmora::LoadQtChineseTranslations();   // as the program does at start-up
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
