#pragma once
// Qt's own texts (the standard context menu of an edit, standard buttons) in the dialog's
// language, Simplified Chinese.

namespace velmora {

// Installs Qt's Simplified-Chinese translation into the running application. False when
// the translation file is not installed (Debian: qt6-translations-l10n); Qt's texts then
// stay English.
bool LoadQtChineseTranslations();

}  // namespace velmora
