# A font set every machine has alike (Noto CJK), so that the dialog is laid out the same
# everywhere: for the dialog tests (tests/) and the renderer (tools/), never for the program.
# include(cmake/PinnedFonts.cmake) sets VELMORA_PINNED_FONTCONFIG to a fontconfig file that
# names only that font folder; give it to a run as FONTCONFIG_FILE.
set(VELMORA_PINNED_FONTCONFIG ${PROJECT_BINARY_DIR}/pinned-fonts/fonts.conf)
# Written only when its text changes, so that including this twice rebuilds nothing.
file(CONFIGURE OUTPUT ${VELMORA_PINNED_FONTCONFIG} CONTENT
  "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>/usr/share/fonts/opentype/noto</dir>\n  <cachedir>${PROJECT_BINARY_DIR}/pinned-fonts/cache</cachedir>\n</fontconfig>\n")
